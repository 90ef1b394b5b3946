#include "game/app/debug/DebugActions.h"

#include "game/app/debug/DebugHooks.h"
#include "game/app/native/NativeInterface.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/modes/judge/JudgeData.h"
#include "game/modes/judge/JudgeLayer.h"
#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/InGame.h"
#include "game/shop/ads/VideoManager.h"
#include "game/shop/ads/VideoType.h"
#include "game/core/EventBus.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <charconv>
#include <string_view>

namespace game {

namespace {

template <class T>
bool Whole(std::string_view s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

std::string DayLine(const char* what, long long time, int count) {
    return what + TimeUtil::FormatDateTime(time, "yyyy-MM-dd HH:mm:ss") + ",times:" + std::to_string(count);
}

} // namespace

void DebugActions::ClearUserData() {
    NativeInterface::ClearUserData();
    engine::PlayerPrefs::DeleteAll();
    // The saver stops on this event; the empty store goes to disk now, or the old file would be
    // read again at the next start.
    GameGlobal::Instance().EventManager().OnClearUserData.Invoke();
    engine::PlayerPrefs::Save();
    engine::LogInfo("user data cleared: the next start is a new player");
}

void DebugActions::PlayRewardVideo() {
    VideoManager::playRewardVideo(VideoType::Energy, {0, 0, 0}, true).Forget();
}

void DebugActions::PlayFullVideo() {
    VideoManager::PlayFullVideo().Forget();
}

void DebugActions::ShowUpdateNotice() {
    if (auto& show = DebugHooks::Instance().showUpdateNotice) show();
}

bool DebugActions::FinishCurrentRound() {
    InGame* game = InGame::Instance();
    GameController* controller = game ? game->gameController.Get() : nullptr;
    // The kept puzzle window stays alive behind the home screen; only one on screen is playing.
    if (!controller || !game->gameObject()->activeInHierarchy() || !controller->eventBus ||
        controller->state != GameController::GameState::Running) {
        engine::LogInfo("finish round: no puzzle is running");
        return false;
    }
    controller->eventBus->Fire(BoardEvent::Finish);
    return true;
}

bool DebugActions::FinishJudgeRun() {
    if (!JudgeLayer::instance()) return false;
    auto& data = JudgeData::Ins();
    // Never lower the count: a complete run keeps its chest.
    if (data.CorrectCnt >= JudgeData::QuestionCount - 1) return false;
    data.CorrectCnt = JudgeData::QuestionCount - 1;
    data.saveJudgeState();
    return true;
}

std::optional<std::string> DebugActions::TurnVideoDayBack() {
    const std::string text = engine::PlayerPrefs::GetString(VideoManager::kTimesKey, "");
    if (text.empty()) return std::nullopt;
    const auto sep = text.find('_');
    int count = 0;
    long long time = 0;
    if (sep == std::string::npos || !Whole(std::string_view(text).substr(0, sep), count) ||
        !Whole(std::string_view(text).substr(sep + 1), time) || count < 0 || time < kDaySeconds) {
        engine::LogWarning("reward_video_times is unreadable: " + text);
        return std::nullopt;
    }
    engine::LogInfo(DayLine(DayBackBefore, time, count));
    time -= kDaySeconds;
    engine::LogInfo(DayLine(DayBackAfter, time, count));
    std::string moved = std::to_string(count) + "_" + std::to_string(time);
    engine::PlayerPrefs::SetString(VideoManager::kTimesKey, moved);
    return moved;
}

} // namespace game
