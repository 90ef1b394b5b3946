#pragma once
// One plain record per game-server endpoint. Its fields, in declaration order, are the form
// fields of the call under their own names: integers in decimal, booleans "True" or "False",
// texts as they are; a text left none is not sent. The client adds the common fields.

#include "game/data/net/HttpClient.h"
#include "game/data/net/ServerMsg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace game {

class PlayerData;

// The judge mode's state that the full user push carries.
struct JudgeSyncState {
    int remainCount = 0;
    int64_t typoLastAt = 0;
    int localPassedCount = 0;
};

// The endpoint of a record: its path and method.
struct RequestAttribute {
    const char* path;
    HttpMethod method;
};

// A record's fields as form pairs, in declaration order.
class FormWriter {
public:
    static constexpr bool reading = false;
    engine::FormFields out;

    bool operator()(std::string_view name, const std::optional<std::string>& v) {
        if (v) out.emplace_back(std::string(name), *v);
        return true;
    }
    bool operator()(std::string_view name, const std::string& v) {
        out.emplace_back(std::string(name), v);
        return true;
    }
    bool operator()(std::string_view name, bool v) {
        out.emplace_back(std::string(name), v ? "True" : "False");
        return true;
    }
    bool operator()(std::string_view name, int v) {
        out.emplace_back(std::string(name), std::to_string(v));
        return true;
    }
    bool operator()(std::string_view name, int64_t v) {
        out.emplace_back(std::string(name), std::to_string(v));
        return true;
    }
};

namespace Requets {

class Base {
public:
    virtual ~Base() = default;
    virtual engine::FormFields Form() const = 0;
    virtual RequestAttribute Attribute() const = 0;

    // The one shared client.
    static HttpClient& http() { return HttpClient::Instance(); }
};

template <class D>
class Request : public Base {
public:
    engine::FormFields Form() const override {
        FormWriter writer;
        D::Fields(static_cast<const D&>(*this), writer);
        return std::move(writer.out);
    }
    RequestAttribute Attribute() const override { return D::attribute; }

    // Queues a copy of this record on the shared client under its endpoint; none when the
    // client was stopped.
    HttpContextPtr Send(HttpContext::Callback callback = {}, bool isMode = false) const {
        return http().Send(D::attribute.path, std::make_shared<D>(static_cast<const D&>(*this)),
                           D::attribute.method, std::move(callback), isMode);
    }
};

namespace Const::BonusStaffType {
inline constexpr const char* ENERGY = "energy";
inline constexpr const char* TIP_CNT = "tipCnt";
} // namespace Const::BonusStaffType

// A record whose one field is the player's id; each endpoint gets its own type.
template <const char* const& Path, HttpMethod M>
struct UidRequest final : Request<UidRequest<Path, M>> {
    static constexpr RequestAttribute attribute{Path, M};
    std::optional<std::string> uid;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
    }
};

struct AppLogin final : Request<AppLogin> {
    static constexpr RequestAttribute attribute{ServerMsg::APP_LOGIN, HttpMethod::POST};
    std::optional<std::string> userId;
    std::optional<std::string> idfa;
    std::optional<std::string> platform;
    std::optional<std::string> channel;
    std::optional<std::string> imei;
    std::optional<std::string> gameId;
    std::optional<std::string> userName;
    std::optional<std::string> userImg;
    std::optional<std::string> userSex;
    std::optional<std::string> province;
    std::optional<std::string> city;
    std::optional<std::string> shareCode;
    std::optional<std::string> authed;
    std::optional<std::string> loginPlatform;
    std::optional<std::string> timestamp;
    std::optional<std::string> sign;
    std::optional<std::string> deviceID;
    int abType = 0;
    std::optional<std::string> distinctID;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("userId", s.userId);
        v("idfa", s.idfa);
        v("platform", s.platform);
        v("channel", s.channel);
        v("imei", s.imei);
        v("gameId", s.gameId);
        v("userName", s.userName);
        v("userImg", s.userImg);
        v("userSex", s.userSex);
        v("province", s.province);
        v("city", s.city);
        v("shareCode", s.shareCode);
        v("authed", s.authed);
        v("loginPlatform", s.loginPlatform);
        v("timestamp", s.timestamp);
        v("sign", s.sign);
        v("deviceID", s.deviceID);
        v("abType", s.abType);
        v("distinctID", s.distinctID);
    }
};

struct BasicLogin final : Request<BasicLogin> {
    static constexpr RequestAttribute attribute{ServerMsg::GAME_LOGIN, HttpMethod::POST};
    std::optional<std::string> userId;
    bool first = false;
    std::optional<std::string> gld;
    int64_t st = 0;
    std::optional<std::string> pf;
    std::optional<std::string> scene;
    std::optional<std::string> platform;
    std::optional<std::string> channel;
    std::optional<std::string> idfa;
    int abType = 0;
    std::optional<std::string> distinctID;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("userId", s.userId);
        v("first", s.first);
        v("gld", s.gld);
        v("st", s.st);
        v("pf", s.pf);
        v("scene", s.scene);
        v("platform", s.platform);
        v("channel", s.channel);
        v("idfa", s.idfa);
        v("abType", s.abType);
        v("distinctID", s.distinctID);
    }
};

struct ChooseAccount final : Request<ChooseAccount> {
    static constexpr RequestAttribute attribute{ServerMsg::CHOOSE_ACCOUNT, HttpMethod::POST};
    std::optional<std::string> uniqueId1;
    std::optional<std::string> uniqueId2;
    std::optional<std::string> userInfo;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uniqueId1", s.uniqueId1);
        v("uniqueId2", s.uniqueId2);
        v("userInfo", s.userInfo);
    }
};

struct SyncUser final : Request<SyncUser> {
    static constexpr RequestAttribute attribute{ServerMsg::SYNC_USER, HttpMethod::POST};
    SyncUser() = default;
    SyncUser(const std::string& uid, const PlayerData& player, const JudgeSyncState& judge);
    std::optional<std::string> userId;
    int level = 0;
    int round = 0;
    int roleLevel = 0;
    int houseLevel = 0;
    std::optional<std::string> wives;
    int energy = 0;
    int64_t lastUEnergyT = 0;
    int nextWifeId = 0;
    int marryCnt = 0;
    int serverTipCnt = 0;
    int usedServerTipCnt = 0;
    int remainCount = 0;
    int64_t typoLastAt = 0;
    int localPassedCount = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("userId", s.userId);
        v("level", s.level);
        v("round", s.round);
        v("roleLevel", s.roleLevel);
        v("houseLevel", s.houseLevel);
        v("wives", s.wives);
        v("energy", s.energy);
        v("lastUEnergyT", s.lastUEnergyT);
        v("nextWifeId", s.nextWifeId);
        v("marryCnt", s.marryCnt);
        v("serverTipCnt", s.serverTipCnt);
        v("usedServerTipCnt", s.usedServerTipCnt);
        v("remainCount", s.remainCount);
        v("typoLastAt", s.typoLastAt);
        v("localPassedCount", s.localPassedCount);
    }
};

struct PassLevel final : Request<PassLevel> {
    static constexpr RequestAttribute attribute{ServerMsg::PASS_LEVEL, HttpMethod::POST};
    std::optional<std::string> uid;
    int lvl = 0;
    int combo = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("lvl", s.lvl);
        v("combo", s.combo);
    }
};

struct RecordIdiom final : Request<RecordIdiom> {
    static constexpr RequestAttribute attribute{ServerMsg::RECORD_IDIOM, HttpMethod::POST};
    std::optional<std::string> uid;
    std::optional<std::string> str;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("str", s.str);
    }
};

struct DelIdiom final : Request<DelIdiom> {
    static constexpr RequestAttribute attribute{ServerMsg::DEL_IDIOM, HttpMethod::POST};
    std::optional<std::string> uid;
    std::optional<std::string> str;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("str", s.str);
    }
};

struct Report final : Request<Report> {
    static constexpr RequestAttribute attribute{ServerMsg::REPORT, HttpMethod::POST};
    std::optional<std::string> uid;
    std::optional<std::string> str;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("str", s.str);
    }
};

using UpdateRole = UidRequest<ServerMsg::UPDATE_ROLE, HttpMethod::POST>;

using UpdateHouse = UidRequest<ServerMsg::UPDATE_HOUSE, HttpMethod::POST>;

using MarryWife = UidRequest<ServerMsg::MARRY_WIFE, HttpMethod::POST>;

struct GetEnergy final : Request<GetEnergy> {
    static constexpr RequestAttribute attribute{ServerMsg::SHARE_ENERGY, HttpMethod::POST};
    std::optional<std::string> uid;
    std::optional<std::string> method;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("method", s.method);
    }
};

using UseTip = UidRequest<ServerMsg::USE_TIP, HttpMethod::POST>;

struct UnlockLevel final : Request<UnlockLevel> {
    static constexpr RequestAttribute attribute{ServerMsg::UNLOCK_LEVEL, HttpMethod::POST};
    std::optional<std::string> uid;
    int lvl = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("lvl", s.lvl);
    }
};

struct GetIdiom final : Request<GetIdiom> {
    static constexpr RequestAttribute attribute{ServerMsg::GET_IDIOM, HttpMethod::GET};
    std::optional<std::string> uid;
    std::optional<std::string> add;
    std::optional<std::string> del;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("add", s.add);
        v("del", s.del);
    }
};

using GetChipInfo = UidRequest<ServerMsg::GET_CHIP_INFO, HttpMethod::POST>;

using GetChallInfo = UidRequest<ServerMsg::GET_CHALL_CHIP, HttpMethod::POST>;

struct GetStoryReWard final : Request<GetStoryReWard> {
    static constexpr RequestAttribute attribute{ServerMsg::GET_STORY_REWARD, HttpMethod::POST};
    std::optional<std::string> uid;
    int sid = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("sid", s.sid);
    }
};

using StartChallenge = UidRequest<ServerMsg::START_CHALLENGE, HttpMethod::POST>;

// A challenge's end and its reward: the same form, each to its own endpoint.
template <const char* const& Path>
struct ChallengeResult final : Request<ChallengeResult<Path>> {
    static constexpr RequestAttribute attribute{Path, HttpMethod::POST};
    std::optional<std::string> uid;
    int tid = 0;
    int64_t ft = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("tid", s.tid);
        v("ft", s.ft);
    }
};

using FinishChallenge = ChallengeResult<ServerMsg::FINISH_CHALLENGE>;

using RewardChallenge = ChallengeResult<ServerMsg::REWARD_CHALLENGE>;

using GetWorldRank = UidRequest<ServerMsg::GET_WORLD_RANK, HttpMethod::GET>;

using GetWeekRank = UidRequest<ServerMsg::GET_WEEK_RANK, HttpMethod::GET>;

struct GetChallRank final : Request<GetChallRank> {
    static constexpr RequestAttribute attribute{ServerMsg::GET_CHALL_RANK, HttpMethod::GET};
    std::optional<std::string> uid;
    std::optional<std::string> tid;
    std::optional<std::string> set = "0";
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("tid", s.tid);
        v("set", s.set);
    }
};

using GetComboRank = UidRequest<ServerMsg::GET_COMBO_RANK, HttpMethod::GET>;

using GetFlowerRank = UidRequest<ServerMsg::GET_FLOWER_RANK, HttpMethod::GET>;

struct GetQuesRank final : Request<GetQuesRank> {
    static constexpr RequestAttribute attribute{ServerMsg::GET_QUES_RANK, HttpMethod::GET};
    std::optional<std::string> uid;
    std::optional<std::string> qid;
    std::optional<std::string> set = "0";
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("qid", s.qid);
        v("set", s.set);
    }
};

struct UploadCustomGame final : Request<UploadCustomGame> {
    static constexpr RequestAttribute attribute{ServerMsg::UPLOAD_CUSTOM_GAME, HttpMethod::POST};
    std::optional<std::string> userId;
    std::optional<std::string> ques;
    bool isSign = false;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("userId", s.userId);
        v("ques", s.ques);
        v("isSign", s.isSign);
    }
};

struct GetMyCustomGame final : Request<GetMyCustomGame> {
    static constexpr RequestAttribute attribute{ServerMsg::GET_MY_CUSTOM_GAME, HttpMethod::POST};
    std::optional<std::string> uid;
    std::optional<std::string> qid;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("qid", s.qid);
    }
};

struct Ping final : Request<Ping> {
    static constexpr RequestAttribute attribute{ServerMsg::PING, HttpMethod::GET};
    template <class S, class V>
    static void Fields(S&, V&) {}
};

using JudgeStart = UidRequest<ServerMsg::JUDGE_START, HttpMethod::POST>;

struct JudgeEnd final : Request<JudgeEnd> {
    static constexpr RequestAttribute attribute{ServerMsg::JUDGE_END, HttpMethod::POST};
    std::optional<std::string> uid;
    std::optional<std::string> success;
    std::optional<std::string> wrongIds;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("success", s.success);
        v("wrongIds", s.wrongIds);
    }
};

struct BonusStaff final : Request<BonusStaff> {
    static constexpr RequestAttribute attribute{ServerMsg::BONUS_STAFF, HttpMethod::GET};
    std::optional<std::string> uid;
    std::optional<std::string> type;
    int num = 0;
    bool isVideo = false;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("type", s.type);
        v("num", s.num);
        v("isVideo", s.isVideo);
    }
};

using KeyInfo = UidRequest<ServerMsg::KEY_INFO, HttpMethod::POST>;

using GetPoemRank = UidRequest<ServerMsg::GET_POEM_RANK, HttpMethod::GET>;

using PoemStart = UidRequest<ServerMsg::POEM_START, HttpMethod::POST>;

struct PoemFinish final : Request<PoemFinish> {
    static constexpr RequestAttribute attribute{ServerMsg::POEM_FINISH, HttpMethod::POST};
    std::optional<std::string> uid;
    int64_t duration = 0;
    int64_t score = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("duration", s.duration);
        v("score", s.score);
    }
};

struct OnlineSync final : Request<OnlineSync> {
    static constexpr RequestAttribute attribute{ServerMsg::SYNC_ONLINE, HttpMethod::POST};
    std::optional<std::string> uid;
    std::optional<std::string> ver;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("ver", s.ver);
    }
};

using GetGift = UidRequest<ServerMsg::GET_GIFT, HttpMethod::POST>;

struct TestPurchase final : Request<TestPurchase> {
    static constexpr RequestAttribute attribute{ServerMsg::TEST_PURCHASE, HttpMethod::GET};
    std::optional<std::string> uid;
    std::optional<std::string> goods;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("goods", s.goods);
    }
};

struct PatchCheck final : Request<PatchCheck> {
    static constexpr RequestAttribute attribute{ServerMsg::PATCH_CHECK, HttpMethod::GET};
    std::optional<std::string> pf;
    std::optional<std::string> channel;
    int uid = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("pf", s.pf);
        v("channel", s.channel);
        v("uid", s.uid);
    }
};

using FullAdReward = UidRequest<ServerMsg::FULL_AD_REWARD, HttpMethod::GET>;

struct FirstRange final : Request<FirstRange> {
    static constexpr RequestAttribute attribute{ServerMsg::FIRST_RANGE, HttpMethod::POST};
    std::optional<std::string> uid;
    int start = 0;
    int end = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("start", s.start);
        v("end", s.end);
    }
};

} // namespace Requets
} // namespace game
