#include "game/home/HomeModes.h"

#include "engine/Log.h"
#include "game/app/notice/NoticeJumps.h"
#include "game/app/notice/NotifyPanel.h"
#include "game/home/Home.h"
#include "game/home/Windows.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/window/UIManager.h"
#include "engine/Runtime.h"

#include <string>

namespace game {

namespace {

engine::Task<bool> OfferNoticeBoard() {
    co_return NotifyPanel::Show();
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
      showChallenge([this] {
          LogSeamOnce(5, "ChallengeLayer.Show");
          return NoWindow();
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
      showRank([this] {
          LogSeamOnce(7, "RankPanel.Show");
          return NoWindow();
      }),
      showFestival([this] {
          LogSeamOnce(8, "FestivalLayer.Show");
          return NoWindow();
      }),
      showNotifyPanel(OfferNoticeBoard) {
    // The notice board sits below the home screen; its jumps to the modes go through here.
    auto& jumps = NoticeJumps::Instance();
    jumps.shop = [] { UIManager::Show<ShopPanel>().Forget(); };
    jumps.judge = [] { HomeModes::Instance().showJudge().Forget(); };
    jumps.poem = [] { HomeModes::Instance().showFestival().Forget(); };
}

HomeModes& HomeModes::Instance() {
    return engine::Runtime::Current().Singleton<HomeModes>();
}

} // namespace game
