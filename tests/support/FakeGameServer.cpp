#include "tests/support/FakeGameServer.h"

#include <httplib.h>

#include <cctype>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <sstream>
#include <stdexcept>

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

engine::FormFields ParseForm(const std::string& text) {
    engine::FormFields form;
    std::stringstream in(text);
    std::string pair;
    while (std::getline(in, pair, '&')) {
        if (pair.empty()) continue;
        auto eq = pair.find('=');
        form.emplace_back(Decode(pair.substr(0, eq)),
                          eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
    }
    return form;
}

int IntField(const ReceivedRequest& r, const std::string& name, int fallback = 0) {
    try {
        return r.Has(name) ? std::stoi(r.Field(name)) : fallback;
    } catch (...) {
        return fallback;
    }
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

Json DefaultUser() {
    return Json{{"uid", 7},        {"name", "测试玩家"},     {"gender", 1},     {"headImg", ""},
                {"loginAt", 0},    {"createAt", 0},          {"isAuth", false}, {"level", 1},
                {"round", 0},      {"energy", 10},           {"tipCnt", 3},     {"roleLvl", 1},
                {"houseLvl", 1},   {"wives", Json::array()}, {"marryCnt", 0},   {"flower", 0},
                {"hasGift", false}};
}

} // namespace

bool ReceivedRequest::Has(const std::string& name) const {
    for (const auto& [n, v] : form)
        if (n == name) return true;
    return false;
}

std::string ReceivedRequest::Field(const std::string& name) const {
    for (const auto& [n, v] : form)
        if (n == name) return v;
    return "";
}

std::vector<std::string> ReceivedRequest::Names() const {
    std::vector<std::string> names;
    for (const auto& [n, v] : form)
        names.push_back(n);
    return names;
}

FakeGameServer::FakeGameServer(int port) : server_(std::make_unique<httplib::Server>()), user_(DefaultUser()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        if (ServeBundleFile(req, res)) return;
        int status = 200;
        std::string body;
        std::optional<Fault> streamed;
        bool heldFirst = false;
        int dripMs = 0;
        std::string path = req.path.size() > 1 ? req.path.substr(1) : "";
        std::string query =
            req.target.find('?') == std::string::npos ? "" : req.target.substr(req.target.find('?') + 1);
        Handle(req.method, query, path, req.body, status, body, streamed, heldFirst, dripMs);
        res.status = status;
        if (!streamed) {
            res.set_content(body, "application/json");
            return;
        }
        if (*streamed == Fault::Drip || *streamed == Fault::DripChunked || *streamed == Fault::Chunked) {
            // One byte (or one piece) per call, pausing between drips.
            size_t piece = *streamed == Fault::Chunked ? 65536 : 1;
            auto provide = [this, body, piece, dripMs](size_t offset, httplib::DataSink& sink) {
                if (offset >= body.size()) return false;
                if (offset > 0 && dripMs > 0 && !Pause(dripMs)) return false;
                return sink.write(body.data() + offset, std::min(piece, body.size() - offset));
            };
            if (*streamed == Fault::Drip) {
                res.set_content_provider(body.size(), "application/json",
                                         [provide](size_t offset, size_t, httplib::DataSink& sink) {
                                             return provide(offset, sink);
                                         });
            } else {
                res.set_chunked_content_provider("application/json",
                                                 [provide, size = body.size()](size_t offset,
                                                                               httplib::DataSink& sink) {
                                                     if (offset >= size) {
                                                         sink.done();
                                                         return true;
                                                     }
                                                     return provide(offset, sink);
                                                 });
            }
            return;
        }
        // Half now; then either close (cut) or the rest once released.
        Fault kind = *streamed;
        bool holdFirst = heldFirst;
        size_t half = body.size() / 2;
        size_t length = kind == Fault::CutConnection ? body.size() + 100 : body.size();
        res.set_content_provider(
            length, "application/json",
            [this, body, half, kind, holdFirst](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) {
                    if (holdFirst) {
                        std::unique_lock lock(mutex_);
                        if (!WaitReleased(lock)) return false;
                    }
                    return sink.write(body.data(), half);
                }
                if (kind == Fault::CutConnection) return false;
                std::unique_lock lock(mutex_);
                if (!WaitReleased(lock)) return false;
                return sink.write(body.data() + half, body.size() - half);
            });
    };
    // One request per connection: nothing lingers when the server stops.
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else if (server_->bind_to_port("127.0.0.1", port)) {
        port_ = port;
    }
    if (port_ <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeGameServer::~FakeGameServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

bool FakeGameServer::Pause(int ms) {
    std::unique_lock lock(mutex_);
    return !cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping_; });
}

bool FakeGameServer::WaitReleased(std::unique_lock<std::mutex>& lock, int ms) {
    // Each hold takes one release, so a release that comes before the hold is not lost.
    auto released = [&] { return stopping_ || releases_ > 0; };
    bool got = true;
    if (ms < 0)
        cv_.wait(lock, released);
    else
        got = cv_.wait_for(lock, std::chrono::milliseconds(ms), released);
    if (stopping_) return false;
    if (got) --releases_;
    return true;
}

void FakeGameServer::Handle(const std::string& method, const std::string& query, const std::string& path,
                            const std::string& body, int& status, std::string& out,
                            std::optional<Fault>& streamed, bool& holdFirst, int& dripMs) {
    ReceivedRequest request{method, path, ParseForm(method == "GET" ? query : body), body};
    std::unique_lock lock(mutex_);
    received_.push_back(request);
    FaultSpec fault;
    auto it = faults_.find(path);
    if (it == faults_.end()) it = faults_.find("");
    if (it != faults_.end()) {
        fault = it->second;
        if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
    }
    switch (fault.kind) {
    case Fault::Slow: {
        // Real time, whatever the releases.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(fault.delayMs);
        cv_.wait_until(lock, until, [&] { return stopping_; });
        if (stopping_) return;
        break;
    }
    case Fault::Hang:
        WaitReleased(lock);
        if (stopping_) return;
        break;
    case Fault::Http500:
        status = 500;
        out = "Internal Server Error";
        return;
    case Fault::Malformed:
        out = R"({"errcode":0,"data":{)";
        return;
    case Fault::Pong:
        out = "pong";
        return;
    case Fault::Body:
        out = fault.body;
        return;
    default:
        break;
    }
    Reply reply = Normal(request);
    status = reply.status;
    out = reply.body;
    if (fault.kind == Fault::Drip || fault.kind == Fault::DripChunked || fault.kind == Fault::Chunked) {
        if (!fault.body.empty()) out = fault.body;
        streamed = fault.kind;
        dripMs = fault.delayMs;
        return;
    }
    if (fault.kind == Fault::Truncated) out = out.substr(0, out.size() / 2);
    if (fault.kind == Fault::WrongTypes) {
        Json j = Json::parse(out);
        if (j.contains("data") && j["data"].is_object())
            for (auto& [k, v] : j["data"].items())
                if (v.is_number()) v = v.dump();
        out = j.dump();
    }
    if (fault.kind == Fault::CutConnection || fault.kind == Fault::PartialThenHold) streamed = fault.kind;
    holdFirst = fault.holdFirst;
}

FakeGameServer::Reply FakeGameServer::Normal(const ReceivedRequest& r) {
    auto ok = [](Json data) { return Reply{200, Json{{"errcode", 0}, {"data", std::move(data)}}.dump()}; };
    const std::string& p = r.path;
    if (auto it = files_.find(p); it != files_.end()) return Reply{200, it->second};
    if (auto it = errcodes_.find(p); it != errcodes_.end())
        return Reply{200, Json{{"errcode", it->second}, {"errmsg", "refused"}}.dump()};
    if (p == "handshake" && liveClock_) return Reply{200, Json{{"time", Now()}}.dump()};
    if (p == "handshake") return pingTime_ ? Reply{200, Json{{"time", *pingTime_}}.dump()} : Reply{200, "pong"};
    if (p == "game/patch/check") return ok(Json{{"urlRoot", patchUrl_}, {"patchVersion", patchVersion_}});
    if (p == "game/entry/native" || p == "game/entry/choose-account") return ok(Json::object());
    if (p == "game/basic/login" || p == "game/player/keyInfo") {
        Json data = user_;
        data["loginAt"] = Now();
        if (!eConf_.is_null()) data["eConf"] = eConf_;
        return ok(data);
    }
    if (p == "game/basic/econfig") return ok(Json{{"eConf", eConf_.is_null() ? Json::object() : eConf_}});
    if (p == "game/player/pass1") {
        int lvl = IntField(r, "lvl");
        if (lvl >= user_.value("level", 1)) user_["level"] = lvl + 1;
        return ok(Json{{"level", user_["level"]}});
    }
    if (p == "game/sync/user") {
        const std::pair<const char*, const char*> map[] = {
            {"level", "level"},         {"round", "round"},   {"roleLevel", "roleLvl"},
            {"houseLevel", "houseLvl"}, {"energy", "energy"}, {"marryCnt", "marryCnt"},
            {"serverTipCnt", "tipCnt"}};
        for (auto [from, to] : map)
            if (r.Has(from)) user_[to] = IntField(r, from);
        if (r.Has("wives")) {
            Json wives = Json::array();
            for (const auto& id : Split(r.Field("wives")))
                wives.push_back(std::stoi(id));
            user_["wives"] = wives;
        }
        return ok(Json::object());
    }
    if (p == "game/first/range") {
        int start = IntField(r, "start"), end = IntField(r, "end");
        Json confs = Json::array();
        for (const auto& [level, record] : levels_)
            if (level >= start && level <= end) confs.push_back(record.dump());
        return ok(Json{{"confs", confs}});
    }
    if (p == "game/gift/take") {
        Json gifts = std::exchange(gifts_, Json::array());
        return ok(Json{{"gifts", gifts}});
    }
    if (p == "game/book/add") {
        for (const auto& idiom : Split(r.Field("str")))
            book_.insert(idiom);
        return ok(Json::object());
    }
    if (p == "game/book/del") {
        for (const auto& idiom : Split(r.Field("str")))
            book_.erase(idiom);
        return ok(Json::object());
    }
    if (p == "game/book/get") {
        for (const auto& idiom : Split(r.Field("add")))
            book_.insert(idiom);
        for (const auto& idiom : Split(r.Field("del")))
            book_.erase(idiom);
        Json list = Json::array();
        for (const auto& idiom : book_)
            list.push_back(idiom);
        return ok(Json{{"book", list}});
    }
    if (p == "game/chall/chipInfo") return ok(chipInfo_);
    if (p == "game/chall/chip") {
        int pending = chipInfo_.value("remainingChip", 0);
        if (pending == 0) pending = chipInfo_.value("nextChip", 0);
        if (pending != 0) {
            Json& count = chipInfo_["got"][std::to_string(pending)];
            count = count.is_number() ? count.get<int>() + 1 : 1;
        }
        int next = 0;
        if (!nextChips_.empty()) {
            next = nextChips_.front();
            nextChips_.erase(nextChips_.begin());
        }
        chipInfo_["remainingChip"] = 0;
        chipInfo_["nextChip"] = next;
        return ok(Json{{"nextChip", next}});
    }
    if (auto poem = PoemReply(r)) return *poem;
    if (p == "game/rank/world" || p == "game/rank/daily_combo") {
        auto it = ranks_.find(p);
        if (it == ranks_.end()) return ok(Json{{"ranks", Json::array()}});
        if (!it->second) return ok(Json::object());
        return ok(Json{{"ranks", *it->second}});
    }
    if (p == "game/question/upload" || p == "game/question/getQues") return OwnLevelReply(r);
    if (p == "game/rank/flower" || p == "game/chall/rank" || p == "game/question/rank") {
        auto it = ranks_.find(p);
        if (it == ranks_.end()) return ok(Json{{"ranks", Json::array()}});
        if (!it->second) return ok(Json::object());
        return ok(Json{{"ranks", *it->second}});
    }
    if (p == "game/typo/start") {
        if (judgeRemain_ > 0) --judgeRemain_;
        return ok(Json{{"remainCount", judgeRemain_}, {"conf", judgeConf_}});
    }
    if (p == "game/test/test_goods") {
        DeliverLocked(r.Field("goods"));
        return ok(Json::object());
    }
    if (auto reply = ChallengeReply(r)) return *reply;
    if (p == "game/chall/storyReward") {
        chipInfo_["rewardIdiom"].push_back(IntField(r, "sid"));
        return ok(Json::object());
    }
    return ok(Json::object());
}

void FakeGameServer::SetFault(const std::string& path, FaultSpec fault) {
    std::lock_guard lock(mutex_);
    faults_[path] = std::move(fault);
}

void FakeGameServer::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

void FakeGameServer::Release() {
    {
        std::lock_guard lock(mutex_);
        ++releases_;
    }
    cv_.notify_all();
}

std::vector<ReceivedRequest> FakeGameServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<ReceivedRequest> FakeGameServer::Received(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedRequest> out;
    for (const auto& r : received_)
        if (r.path == path) out.push_back(r);
    return out;
}

size_t FakeGameServer::ReceivedCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

Json FakeGameServer::User() const {
    std::lock_guard lock(mutex_);
    return user_;
}

void FakeGameServer::SetUser(Json user) {
    std::lock_guard lock(mutex_);
    user_ = std::move(user);
}

void FakeGameServer::SetLevelCopy(int level, Json record) {
    std::lock_guard lock(mutex_);
    levels_[level] = std::move(record);
}

void FakeGameServer::SetGifts(Json gifts) {
    std::lock_guard lock(mutex_);
    gifts_ = std::move(gifts);
}

void FakeGameServer::SetEConf(Json eConf) {
    std::lock_guard lock(mutex_);
    eConf_ = std::move(eConf);
}

void FakeGameServer::MergeEConf(const Json& members) {
    std::lock_guard lock(mutex_);
    if (!eConf_.is_object()) eConf_ = Json::object();
    for (const auto& [key, value] : members.items())
        eConf_[key] = value;
}

void FakeGameServer::UseLiveClock() {
    std::lock_guard lock(mutex_);
    liveClock_ = true;
}

int64_t FakeGameServer::Now() const {
    return liveClock_ ? static_cast<int64_t>(std::time(nullptr)) : serverTime_;
}

void FakeGameServer::SetPingTime(std::optional<Json> time) {
    std::lock_guard lock(mutex_);
    pingTime_ = std::move(time);
}

void FakeGameServer::SetPatch(std::string urlRoot, std::string patchVersion) {
    std::lock_guard lock(mutex_);
    patchUrl_ = std::move(urlRoot);
    patchVersion_ = std::move(patchVersion);
}

void FakeGameServer::SetFile(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(bytes);
}

void FakeGameServer::SetErrcode(const std::string& path, int errcode) {
    std::lock_guard lock(mutex_);
    if (errcode == 0) errcodes_.erase(path);
    else errcodes_[path] = errcode;
}

void FakeGameServer::SetServerTime(int64_t seconds) {
    std::lock_guard lock(mutex_);
    serverTime_ = seconds;
}

std::set<std::string> FakeGameServer::Book() const {
    std::lock_guard lock(mutex_);
    return book_;
}

void FakeGameServer::SetChipInfo(Json info) {
    std::lock_guard lock(mutex_);
    chipInfo_ = std::move(info);
}

void FakeGameServer::SetNextChips(std::vector<int> nextChips) {
    std::lock_guard lock(mutex_);
    nextChips_ = std::move(nextChips);
}

void FakeGameServer::SetJudgeQuestions(Json conf) {
    std::lock_guard lock(mutex_);
    judgeConf_ = std::move(conf);
}

void FakeGameServer::SetRanks(const std::string& path, std::optional<Json> ranks) {
    std::lock_guard lock(mutex_);
    ranks_[path] = std::move(ranks);
}

Json FakeGameServer::MakeRanks(int count, int selfRank, int selfUid) const {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) {
        list.push_back(Json{{"uid", i == selfRank ? selfUid : 100000 + i},
                            {"name", "书生" + std::to_string(i)},
                            {"headImg", "http://127.0.0.1:" + std::to_string(port_) + "/avatar/" + std::to_string(i) + ".png"},
                            {"gender", i % 2},
                            {"rank", i},
                            {"flower", 5000 - i},
                            {"level", 400 - i / 3},
                            {"score", 300 - i}});
    }
    return list;
}

Json FakeGameServer::MakeDailyRanks(int count, int selfRank, int selfUid) const {
    Json list = MakeRanks(count, selfRank, selfUid);
    for (int i = 0; i < count; ++i)
        list[i]["duration"] = i + 1 == count && count > 3 ? 1900 : 38 + i * 29;
    return list;
}

void FakeGameServer::SetJudgeRemain(int remainCount) {
    std::lock_guard lock(mutex_);
    judgeRemain_ = remainCount;
}

Json FakeGameServer::ChipInfo() const {
    std::lock_guard lock(mutex_);
    return chipInfo_;
}

// ---- the shop ----

void FakeGameServer::SetGoods(Json goods) {
    std::lock_guard lock(mutex_);
    goods_ = std::move(goods);
}

bool FakeGameServer::PayOrder(const std::string& goodsId) {
    std::lock_guard lock(mutex_);
    return DeliverLocked(goodsId);
}

std::vector<std::string> FakeGameServer::Orders() const {
    std::lock_guard lock(mutex_);
    return orders_;
}

bool FakeGameServer::DeliverLocked(const std::string& goodsId) {
    if (!goods_.contains(goodsId)) return false;
    const Json& what = goods_[goodsId];
    orders_.push_back(goodsId);
    if (what.value("life", false)) user_["isForeverMember"] = true;
    if (int days = what.value("vipDays", 0); days > 0) {
        const int64_t end = user_.value("membership", int64_t{0});
        user_["membership"] = std::max(end, serverTime_) + int64_t{days} * 86400;
    }
    for (const char* item : {"energy", "tipCnt"})
        if (int add = what.value(item, 0); add != 0) user_[item] = user_.value(item, 0) + add;
    return true;
}

// ---- the daily challenge ----

namespace {

// The local day of a server time, counted from 1970: the day a board belongs to.
int64_t LocalDayNumber(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return (seconds + local.tm_gmtoff) / 86400;
}

} // namespace

std::optional<FakeGameServer::Reply> FakeGameServer::ChallengeReply(const ReceivedRequest& r) {
    auto ok = [](Json data) { return Reply{200, Json{{"errcode", 0}, {"data", std::move(data)}}.dump()}; };
    const std::string& p = r.path;
    if (p == "game/chall/start") {
        if (challengeBoards_.empty()) return Reply{200, Json{{"errcode", 3}, {"errmsg", "no challenge today"}}.dump()};
        const int64_t now = Now();
        const int64_t day = LocalDayNumber(now);
        if (day != challengeTask_) {
            challengeTask_ = day;
            challengeStart_ = now;
            challengeFinish_ = 0;
            challengeRewarded_ = false;
        }
        Json board = challengeBoards_[static_cast<size_t>(day) % challengeBoards_.size()];
        if (board.is_object()) board["id"] = day;
        const int64_t used = challengeFinish_ - challengeStart_;
        const bool pending = challengeFinish_ > 0 && !challengeRewarded_ && used >= 1 && used <= 60;
        Json data{{"conf", board},
                  {"startT", challengeStart_},
                  {"finishT", challengeFinish_},
                  {"rewardId", pending ? day : 0},
                  {"taskId", day}};
        for (auto& [key, value] : chipInfo_.items())
            data[key] = value;
        return ok(data);
    }
    if (p == "game/chall/finish") {
        if (IntField(r, "tid") == challengeTask_ && challengeFinish_ == 0) {
            try {
                challengeFinish_ = std::stoll(r.Field("ft"));
            } catch (...) {
                return Reply{200, Json{{"errcode", 2}, {"errmsg", "bad finish time"}}.dump()};
            }
        }
        return ok(Json::object());
    }
    if (p == "game/chall/getReward") {
        if (IntField(r, "tid") == challengeTask_ && challengeFinish_ > 0) challengeRewarded_ = true;
        return ok(Json::object());
    }
    return std::nullopt;
}

void FakeGameServer::SetChallengeBoards(std::vector<Json> boards) {
    std::lock_guard lock(mutex_);
    challengeBoards_ = std::move(boards);
}

Json FakeGameServer::ChallengeRecord() const {
    std::lock_guard lock(mutex_);
    return Json{{"taskId", challengeTask_},
                {"startT", challengeStart_},
                {"finishT", challengeFinish_},
                {"rewarded", challengeRewarded_}};
}

// ---- the players' own levels ----

FakeGameServer::Reply FakeGameServer::OwnLevelReply(const ReceivedRequest& r) {
    auto ok = [](Json data) { return Reply{200, Json{{"errcode", 0}, {"data", std::move(data)}}.dump()}; };
    if (r.path == "game/question/upload") {
        const std::string qid = "q" + std::to_string(nextOwnLevel_++);
        ownLevels_[qid] = OwnLevelEntry{r.Field("ques"), 0};
        user_["questionId"] = qid;
        user_["quesAnsCnt"] = 0;
        return ok(Json{{"qid", qid}});
    }
    auto it = ownLevels_.find(r.Field("qid"));
    if (it == ownLevels_.end()) return Reply{200, Json{{"errcode", 0}}.dump()};
    return ok(Json{{"ques", it->second.ques}, {"quesAnsCnt", it->second.answers}});
}

void FakeGameServer::SetOwnLevel(const std::string& qid, std::string ques, int answers) {
    std::lock_guard lock(mutex_);
    ownLevels_[qid] = OwnLevelEntry{std::move(ques), answers};
}

std::optional<std::string> FakeGameServer::OwnLevel(const std::string& qid) const {
    std::lock_guard lock(mutex_);
    auto it = ownLevels_.find(qid);
    if (it == ownLevels_.end()) return std::nullopt;
    return it->second.ques;
}

// ---- the poem festival ----

void FakeGameServer::SetPoemBank(Json poems) {
    std::lock_guard lock(mutex_);
    poemBank_ = std::move(poems);
}

void FakeGameServer::SetPoemCooldown(int64_t ms) {
    std::lock_guard lock(mutex_);
    poemCooldown_ = ms;
}

void FakeGameServer::SetPoemGameLeft(int left) {
    std::lock_guard lock(mutex_);
    poemGameLeft_ = left;
}

std::optional<FakeGameServer::Reply> FakeGameServer::PoemReply(const ReceivedRequest& r) {
    auto ok = [](Json data) { return Reply{200, Json{{"errcode", 0}, {"data", std::move(data)}}.dump()}; };
    if (r.path == "game/poem/start_game") {
        if (poemGameLeft_ > 0) --poemGameLeft_;
        return ok(Json{{"poems", poemBank_}, {"cooldown", poemCooldown_}, {"gameLeft", poemGameLeft_}});
    }
    if (r.path == "game/poem/finish_game") return ok(Json::object());
    if (r.path == "game/rank/poem") {
        auto it = ranks_.find(r.path);
        if (it == ranks_.end()) return ok(Json{{"ranks", Json::array()}});
        if (!it->second) return ok(Json::object());
        return ok(Json{{"ranks", *it->second}});
    }
    return std::nullopt;
}

// ---- patches (the hot update) ----

std::string FakeGameServer::PatchPath(const std::string& version) {
    return "patch/VersionPatch_" + version + ".zip";
}

std::string FakeGameServer::PatchRoot() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/patch";
}

void FakeGameServer::ServePatch(const std::string& version, std::string archive, std::string signature) {
    SetFile(PatchPath(version), std::move(archive));
    SetFile(PatchPath(version) + ".sig", std::move(signature));
    SetPatch(PatchRoot(), version);
}

} // namespace testsupport
