#pragma once
// A game server of our own for tests: plain HTTP on 127.0.0.1 with a free port, answering the
// game's endpoints from in-memory state, recording what it received, and misbehaving on request
// (slow, silent, HTTP 500, cut connections, bad JSON, wrong member types, a bare "pong"). It runs
// on its own threads; the game side stays on the test's thread.

#include "engine/net/WebRequest.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace testsupport {

struct ReceivedRequest {
    std::string method;
    std::string path; // without the leading "/"
    engine::FormFields form;
    std::string body;

    bool Has(const std::string& name) const;
    std::string Field(const std::string& name) const;
    std::vector<std::string> Names() const;
};

enum class Fault {
    None,
    Slow,            // answers normally after `delayMs`
    Hang,            // answers nothing until Release() (or the server stops)
    Http500,         // status 500
    CutConnection,   // promises a longer body, sends half and closes
    Malformed,       // a body that is not JSON
    Truncated,       // the normal reply cut in half, sent complete
    WrongTypes,      // the normal reply with every number under "data" turned into a text
    Pong,            // the bare text "pong"
    Body,            // `body` as it is
    PartialThenHold, // half the normal reply, the rest after Release() (holdFirst: the half too)
    Drip,            // the reply (`body`, or the normal one) one byte every `delayMs`, with a length
    DripChunked,     // as Drip, chunked: no length
    Chunked,         // the reply (`body`, or the normal one) chunked in 64 KiB pieces: no length
};

struct FaultSpec {
    FaultSpec(Fault k = Fault::None, int delay = 0, std::string text = {}, int count = -1,
              bool holdHalf = false)
        : kind(k), delayMs(delay), body(std::move(text)), times(count), holdFirst(holdHalf) {}
    Fault kind = Fault::None;
    int delayMs = 0;
    std::string body;
    int times = -1; // replies it applies to; -1 until cleared
    bool holdFirst = false;
};

class FakeGameServer {
public:
    // On 127.0.0.1 at `port`, or at a free port for 0; throws when the port cannot be taken.
    explicit FakeGameServer(int port = 0);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    int port() const { return port_; }

    // For one path ("" for every path without a fault of its own).
    void SetFault(const std::string& path, FaultSpec fault);
    void ClearFaults();
    // Lets one held reply (or one held part of a reply) go; a release may come before the hold.
    void Release();

    std::vector<ReceivedRequest> Received() const;
    std::vector<ReceivedRequest> Received(const std::string& path) const;
    size_t ReceivedCount() const;

    // ---- in-memory game state ----
    nlohmann::ordered_json User() const;
    void SetUser(nlohmann::ordered_json user);
    // A level copy as the server holds it (the record object); game/first/range sends its text.
    void SetLevelCopy(int level, nlohmann::ordered_json record);
    void SetEConf(nlohmann::ordered_json eConf);
    // Sets the given members of the online configuration, keeping the others.
    void MergeEConf(const nlohmann::ordered_json& members);
    // The gifts "game/gift/take" hands out once (an array of {"gtype","gid","count"}).
    void SetGifts(nlohmann::ordered_json gifts);
    void SetServerTime(int64_t seconds);
    // The server's clock follows the real one (login time and heartbeat), as a server run for
    // playing does; tests keep the fixed time.
    void UseLiveClock();
    // The heartbeat answers the bare "pong" until given a "time" member (any JSON value).
    void SetPingTime(std::optional<nlohmann::ordered_json> time);
    // The patch the patch check offers.
    void SetPatch(std::string urlRoot, std::string patchVersion);
    // A file the server serves as it is at this path (no leading "/").
    void SetFile(const std::string& path, std::string bytes);
    // The server refuses one path with this "errcode" (0: answers normally again).
    void SetErrcode(const std::string& path, int errcode);
    std::set<std::string> Book() const;
    // The story chips as "game/chall/chipInfo" answers them: {"nextChip", "remainingChip",
    // "rewardIdiom", "got": {"11": 1, ...}}. A "game/chall/chip" report adds the pending chip
    // (the remaining one, else the next) to "got" and hands out the first of `nextChips` as the
    // new next chip (0 once they run out); "game/chall/storyReward" adds its "sid" to "rewardIdiom".
    void SetChipInfo(nlohmann::ordered_json info);
    void SetNextChips(std::vector<int> nextChips);
    nlohmann::ordered_json ChipInfo() const;
    // The judge mode: "game/typo/start" hands out these questions (an array of question records)
    // and counts a chance off the runs left it reports; "game/typo/finish-typo-fix" is recorded.
    void SetJudgeQuestions(nlohmann::ordered_json conf);
    void SetJudgeRemain(int remainCount);
    // The leaderboards ("game/rank/world", "game/rank/daily_combo"): "data" holds "ranks" as set
    // here (an empty array until set), or no "ranks" at all for none.
    void SetRanks(const std::string& path, std::optional<nlohmann::ordered_json> ranks);
    // `count` entries ranked 1 on, with web avatars at this server; the one ranked `selfRank`
    // (0 for none) has the uid `selfUid`.
    nlohmann::ordered_json MakeRanks(int count, int selfRank = 0, int selfUid = 0) const;
    // The poem festival: "game/poem/start_game" hands out this bank (an array of poems, lines
    // split at ","; any JSON value, to send bad ones), the level time limit in ms and the plays
    // left, one play counted off each start; "game/poem/finish_game" is recorded;
    // "game/rank/poem" answers the ranks set with SetRanks("game/rank/poem", ...).
    void SetPoemBank(nlohmann::ordered_json poems);
    void SetPoemCooldown(int64_t ms);
    void SetPoemGameLeft(int left);
    // ---- the daily challenge ----
    // "game/chall/start" hands out the day's board: the boards set here in turn, one a local day
    // of the server clock, each sent with the day's number as its task id and board id. The
    // first start of a day takes the start time, a later one the same day returns it again;
    // "game/chall/finish" keeps the first finish time of the day's task, "game/chall/getReward"
    // marks its reward taken. The start reply's "data" carries the story chips too.
    void SetChallengeBoards(std::vector<nlohmann::ordered_json> boards);
    // The player's record of the day's challenge: {"taskId","startT","finishT","rewarded"}.
    nlohmann::ordered_json ChallengeRecord() const;

    // ---- the shop: goods, paid orders and membership ----
    // What each goods id delivers once an order for it is paid: {"goods": {"vipDays": 30}} extends
    // "membership" (server seconds) from now or from an end still ahead, {"life": true} sets
    // "isForeverMember", {"energy": n, "tipCnt": n} adds to the record. The sandbox pays nothing,
    // so a test pays an order itself (PayOrder, as the payment provider's notice would), or the
    // game asks "game/test/test_goods" (uid, goods). Unknown goods deliver nothing (false).
    void SetGoods(nlohmann::ordered_json goods);
    bool PayOrder(const std::string& goodsId);
    // The goods of every paid order, in order.
    std::vector<std::string> Orders() const;

    // ---- the players' own levels ----
    // "game/question/upload" stores its "ques" under a new id ("q1", "q2", ...), answers it as
    // "qid" and makes it the player's "questionId"; "game/question/getQues" answers the level of
    // its "qid" as "ques" with its answer count as "quesAnsCnt" (no "data" for an unknown id).
    void SetOwnLevel(const std::string& qid, std::string ques, int answers = 0);
    // The stored text, none for an unknown id.
    std::optional<std::string> OwnLevel(const std::string& qid) const;
    // The challenge and own-level leaderboards ("game/rank/flower", "game/chall/rank",
    // "game/question/rank") answer from SetRanks the same way. MakeDailyRanks: MakeRanks with the
    // seconds each solver took ("duration"), slower down the list, past half an hour at the end.
    nlohmann::ordered_json MakeDailyRanks(int count, int selfRank = 0, int selfUid = 0) const;

    // ---- bundle files for the bundle updater (FakeGameServerBundles.cpp) ----
    // A file served at `path` (no leading "/") with HEAD and single byte ranges, every request
    // to it recorded. A fault misbehaves on request: Stall answers nothing until Release() (or
    // the server stops); Cut closes the connection once the body reaches byte `cutAt` of the
    // file; Corrupt serves the file with one byte changed; HugeLength announces 4 GiB to a HEAD.
    // Cut and Corrupt apply to GETs only, each to `times` replies (-1: until cleared).
    enum class BundleFault { None, Stall, Cut, Corrupt, HugeLength };
    struct BundleRequest {
        std::string method;
        std::string path;
        std::string range; // the Range header, empty when none
    };
    void SetBundleFile(const std::string& path, std::string bytes);
    void SetBundleFault(const std::string& path, BundleFault fault, size_t cutAt = 0, int times = -1);
    std::vector<BundleRequest> BundleRequests(const std::string& path) const;

    // ---- patches (the hot update) ----
    // Serves a patch archive and its signature (PatchPath(version) and + ".sig") and offers the
    // version in "game/patch/check"; stall, cut or corrupt them with SetFault on those paths.
    void ServePatch(const std::string& version, std::string archive, std::string signature);
    static std::string PatchPath(const std::string& version);
    std::string PatchRoot() const;

private:
    struct ServedBundle {
        std::string bytes;
        BundleFault fault = BundleFault::None;
        size_t cutAt = 0;
        int times = -1;
    };
    // True when the request was for a bundle file and is answered.
    bool ServeBundleFile(const httplib::Request& req, httplib::Response& res);
    std::map<std::string, ServedBundle> bundleFiles_;
    std::vector<BundleRequest> bundleRequests_;

    struct Reply {
        int status = 200;
        std::string body;
    };
    void Handle(const std::string& method, const std::string& query, const std::string& path,
                const std::string& body, int& status, std::string& out, std::optional<Fault>& streamed,
                bool& holdFirst, int& dripMs);
    // Waits `ms` of real time; false when the server is stopping.
    bool Pause(int ms);
    Reply Normal(const ReceivedRequest& request);
    bool WaitReleased(std::unique_lock<std::mutex>& lock, int ms = -1);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool stopping_ = false;
    int releases_ = 0;
    std::map<std::string, FaultSpec> faults_;
    std::vector<ReceivedRequest> received_;
    nlohmann::ordered_json user_;
    std::map<int, nlohmann::ordered_json> levels_;
    nlohmann::ordered_json eConf_;
    nlohmann::ordered_json gifts_ = nlohmann::ordered_json::array();
    int64_t serverTime_ = 1798761600;
    bool liveClock_ = false;
    int64_t Now() const;
    std::optional<nlohmann::ordered_json> pingTime_;
    std::string patchUrl_, patchVersion_;
    std::map<std::string, int> errcodes_;
    std::map<std::string, std::string> files_;
    std::set<std::string> book_;
    nlohmann::ordered_json chipInfo_ = {{"nextChip", 0}, {"remainingChip", 0},
                                        {"rewardIdiom", nlohmann::ordered_json::array()},
                                        {"got", nlohmann::ordered_json::object()}};
    std::vector<int> nextChips_;
    nlohmann::ordered_json judgeConf_ = nlohmann::ordered_json::array();
    int judgeRemain_ = 3;
    std::map<std::string, std::optional<nlohmann::ordered_json>> ranks_;
    // The poem festival.
    nlohmann::ordered_json poemBank_ = nlohmann::ordered_json::array();
    int64_t poemCooldown_ = 60000;
    int poemGameLeft_ = 5;
    std::optional<Reply> PoemReply(const ReceivedRequest& request);
    // the shop
    bool DeliverLocked(const std::string& goodsId);
    nlohmann::ordered_json goods_ = nlohmann::ordered_json::object();
    std::vector<std::string> orders_;
    // The daily challenge.
    std::optional<Reply> ChallengeReply(const ReceivedRequest& request);
    std::vector<nlohmann::ordered_json> challengeBoards_;
    int64_t challengeTask_ = 0;
    int64_t challengeStart_ = 0;
    int64_t challengeFinish_ = 0;
    bool challengeRewarded_ = false;
    // The players' own levels.
    struct OwnLevelEntry {
        std::string ques;
        int answers = 0;
    };
    std::map<std::string, OwnLevelEntry> ownLevels_;
    int nextOwnLevel_ = 1;
    Reply OwnLevelReply(const ReceivedRequest& request);
};

} // namespace testsupport
