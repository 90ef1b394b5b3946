#include "game/modes/challenge/ChallengeData.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/TimeUtil.h"
#include "game/data/net/Requets.h"
#include "game/data/player/ModeHooks.h"
#include "game/data/player/PlayerData.h"
#include "game/home/HomeModes.h"
#include "game/home/stories/ChipData.h"

#include <algorithm>

namespace game {

namespace {

// Lives as long as the runtime; its first use reads the saved record.
struct ChallengeHolder {
    ChallengeHolder() { data.ReadFromLocal(); }
    ChallengeData data;
};

} // namespace

ChallengeData& ChallengeData::Instance() {
    return engine::Runtime::Current().Singleton<ChallengeHolder>().data;
}

void ChallengeData::InstallHooks() {
    auto& hooks = ModeHooks::Instance();
    hooks.challengeConfigOpen = [](bool open) { Instance().ConfigOpen(open); };
    hooks.challengeConfigOpenHour = [](int start, int end) { Instance().ConfigOpenHour(start, end); };
    auto& home = HomeModes::Instance();
    home.challengeIsOpen = [] { return Instance().IsOpen(); };
    home.challengeIsOpenTime = [] { return Instance().IsOpenTime(); };
    home.challengeHasStarted = [] { return Instance().HasStarted(); };
}

void ChallengeData::ReadFromLocal() {
    const std::string text = engine::PlayerPrefs::GetString(SaveKey, "");
    if (!text.empty()) {
        std::string error;
        auto j = ParseJson(text, &error);
        ChallengeInfo read = info;
        if (j && Populate(read, *j, &error)) {
            info = std::move(read);
            return;
        }
        engine::LogError("challenge record does not load: " + error);
    }
    info.Init();
}

void ChallengeData::SaveToLocal() {
    engine::PlayerPrefs::SetString(SaveKey, Serialize(info));
    engine::PlayerPrefs::Save();
}

void ChallengeData::ConfigOpenHour(int start, int end) {
    // Hours of a day: 0 is midnight, 24 the midnight that ends it.
    const int s = std::clamp(start, 0, 24), e = std::clamp(end, 0, 24);
    if (s != start || e != end)
        engine::LogWarning("challenge hours " + std::to_string(start) + "-" + std::to_string(end) + " taken as " +
                           std::to_string(s) + "-" + std::to_string(e));
    config.startHour = s;
    config.endHour = e;
}

bool ChallengeData::IsOpenTime() const {
    const int hour = TimeUtil::ToDateTime(TimeUtil::ServerTime()).hour;
    return config.startHour <= hour && hour < config.endHour;
}

bool ChallengeData::HasStarted() const {
    if (info.startTime < 1) return false;
    return TimeUtil::IsSameDay(info.startTime, TimeUtil::ServerTime());
}

bool ChallengeData::HasFinished() const {
    return HasStarted() && info.startTime < info.finishTime;
}

std::shared_ptr<const ConfFirst> ChallengeData::GetConfig() const {
    if (!info.config) return nullptr;
    return std::make_shared<const ConfFirst>(*info.config);
}

std::vector<std::string> ChallengeData::GetIdioms() const {
    return info.config ? info.config->idiom : std::vector<std::string>{};
}

bool ChallengeData::IsPlayableBoard(const ConfFirst& board, std::string* why) {
    ConfFirst blank = board;
    blank.answer.clear();
    for (size_t k = 0; k < blank.word.size(); ++k)
        blank.answer.push_back(static_cast<int>(k));
    // The barriers are not the challenge's: only their indices must be sound.
    if (!ConfFirst::Validate(board, why)) return false;
    return ConfFirst::IsPlayable(blank, why);
}

engine::Task<bool> ChallengeData::Start() {
    auto sync = SyncFromRemote();
    co_return co_await sync;
}

engine::Task<bool> ChallengeData::SyncFromRemote() {
    Requets::StartChallenge request;
    request.uid = PlayerData::Instance().GetUidStr();
    auto ctx = request.Send();
    if (!ctx) co_return false;
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    if (ctx->code == ResponseCode::TIMEOUT) {
        engine::LogWarning("start challenge request network error");
        co_return false;
    }
    if (ctx->code != ResponseCode::OK) {
        engine::LogWarning("start challenge request failed");
        co_return false;
    }
    engine::LogInfo("send start challenge request succeed");
    const Json& r = ctx->response;
    if (!r.is_object() || !r.contains("data") || !r["data"].is_object()) co_return false;
    const Json& data = r["data"];
    // The reply is taken whole or not at all: a board the game cannot lay opens nothing.
    ChallengeInfo next = info;
    std::string error;
    if (!Populate(next, data, &error)) {
        engine::LogWarning("challenge start reply refused: " + error);
        co_return false;
    }
    if (!next.config || !IsPlayableBoard(*next.config, &error)) {
        engine::LogWarning("challenge start reply refused: " + (next.config ? error : std::string("no board")));
        co_return false;
    }
    if (!TimeUtil::IsSaneTime(next.startTime) || !TimeUtil::IsSaneTime(next.finishTime)) {
        engine::LogWarning("challenge start reply refused: times out of range");
        co_return false;
    }
    info = std::move(next);
    ChipData::Instance().LoadFromChallengeData(&data);
    SaveToLocal();
    TrackUtil::Track("challenge", Json{{"step", "start"}, {"chall_time", info.startTime}});
    co_return true;
}

void ChallengeData::Complete() {
    info.finishTime = TimeUtil::ServerTime();
    // "finsih" is the event's name as the analytics have always received it.
    TrackUtil::Track("challenge", Json{{"step", "finsih"},
                                       {"chall_time", info.finishTime},
                                       {"duration", info.finishTime - info.startTime}});
    const int64_t d = GetDuration();
    info.rewardId = (d >= 1 && d <= config.rewardDuration) ? info.id : 0;
    SaveToLocal();
    Requets::FinishChallenge report;
    report.uid = PlayerData::Instance().GetUidStr();
    report.tid = info.id;
    report.ft = info.finishTime;
    report.Send();
}

void ChallengeData::TakeReward() {
    TrackUtil::Track("challenge", Json{{"step", "reward"},
                                       {"chall_time", TimeUtil::ServerTime()},
                                       {"flower", PlayerData::Instance().flower}});
    info.rewardId = 0;
    SaveToLocal();
    Requets::RewardChallenge claim;
    claim.uid = PlayerData::Instance().GetUidStr();
    claim.tid = info.id;
    claim.ft = info.finishTime;
    claim.Send([](HttpContext& ctx) {
        if (ctx.code != ResponseCode::OK) engine::LogWarning("challenge reward claim failed: " + ctx.error);
    });
}

} // namespace game
