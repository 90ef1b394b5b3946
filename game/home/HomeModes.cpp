#include "game/home/HomeModes.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <string>

namespace game {

namespace {

engine::Task<bool> NoNoticeBoard() {
    co_return false;
}

engine::Task<void> NoWindow() {
    co_return;
}

} // namespace

void HomeModes::LogSeamOnce(int slot, const char* what) {
    if (logged_[slot]) return;
    logged_[slot] = true;
    engine::LogWarning(std::string(what) + ": a seam, not connected yet");
}

HomeModes::HomeModes()
    : challengeIsOpen([this] {
          LogSeamOnce(0, "ChallengeData.IsOpen");
          return false;
      }),
      challengeIsOpenTime([this] {
          LogSeamOnce(1, "ChallengeData.IsOpenTime");
          return false;
      }),
      challengeHasStarted([this] {
          LogSeamOnce(2, "ChallengeData.HasStarted");
          return false;
      }),
      judgeIsInOpenTime([this] {
          LogSeamOnce(3, "JudgeData.isInGameOpenTime");
          return false;
      }),
      judgeRemainChances([this] {
          LogSeamOnce(4, "JudgeData.RemainChances");
          return 0;
      }),
      showJudge([this] {
          LogSeamOnce(6, "JudgeLayer.Show");
          return NoWindow();
      }),
      showNotifyPanel([this] {
          LogSeamOnce(5, "NotifyPanel.Show");
          return NoNoticeBoard();
      }) {}

HomeModes& HomeModes::Instance() {
    return engine::Runtime::Current().Singleton<HomeModes>();
}

} // namespace game
