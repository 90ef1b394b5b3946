// The developer panel's buttons tapped as a tester taps them: the data cleared for a new player,
// the puzzle and the judge run finished, the rewarded-video day moved back.

#ifdef IC_DEVELOPER_BUILD

#include "tests/game/app/debug/DebugScene.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/app/debug/DebugActions.h"
#include "game/app/debug/DebugHooks.h"
#include "game/app/debug/Windows.h"
#include "game/core/GameGlobal.h"
#include "game/data/account/AutoSave.h"
#include "game/modes/judge/JudgeOpenState.h"
#include "game/puzzle/FinishLayer.h"
#include "game/puzzle/GameController.h"
#include "game/shop/ads/VideoManager.h"
#include "tests/support/DeclaredWindows.h"

#include <gtest/gtest.h>

namespace debugtest {
namespace {

using engine::PlayerPrefs;
using game::DebugLayer;

class DebugPanelTest : public DebugScene {};

TEST_F(DebugPanelTest, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::DebugWindows>(uitest::ProjectRoot());
}

TEST_F(DebugPanelTest, TheDeveloperRowOpensThePanelWithEveryToolWithinReach) {
    engine::LogCapture log;
    DebugLayer* p = OpenPanel();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(log.Contains("DebugLayer showed"));
    EXPECT_TRUE(ToolsShown());
    rt().RunFrame();
    // The tab lies under the tools' dimmer while they are open (it is tapped once they close).
    const std::pair<const char*, engine::Handle<engine::Button>*> tools[] = {
        {"btnClose", &p->btnClose},
        {"btnClearUserData", &p->btnClearUserData},
        {"btnRwardAds", &p->btnRwardAds},
        {"btnInterAds", &p->btnInterAds},
        {"btnUpdate", &p->btnUpdate},
        {"btnFinishCurRound", &p->btnFinishCurRound},
        {"btnFinishJudge", &p->btnFinishJudge},
        {"btnChangeTime", &p->btnChangeTime},
    };
    for (auto& [name, button] : tools) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(*button);
        engine::GameObject* go = (*button)->gameObject();
        EXPECT_TRUE(go->activeInHierarchy());
        EXPECT_TRUE(testsupport::HitsObject(go, testsupport::ScreenCenterOf(go)));
    }
}

TEST_F(DebugPanelTest, ClosedToolsLeaveOnlyTheTabFloatingOverALaterWindow) {
    DebugLayer* p = OpenPanel();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Press(p->btnClose));
    EXPECT_FALSE(ToolsShown());
    ASSERT_NE(OpenPuzzle(), nullptr);
    // The puzzle is playable around the tab, and the tab answers over it.
    engine::GameObject* puzzle = game::InGame::Instance()->gameObject();
    EXPECT_TRUE(testsupport::HitsObject(puzzle, {320, 700}));
    EXPECT_TRUE(Press(p->btnDebug));
    EXPECT_TRUE(ToolsShown());
}

TEST_F(DebugPanelTest, ClearingTheDataMeetsANewPlayerAtTheNextStart) {
    auto* saver = root->gameObject()->AddComponent<game::AutoSave>();
    rt().RunFrame();
    game::GameGlobal::Instance().EventManager().OnDataVerified.Invoke();
    me().level = 30;
    saver->DoSave();
    ASSERT_TRUE(PlayerPrefs::HasKey(game::PlayerData::SaveKey));

    // Without the button the record comes back at the next start.
    Reboot();
    ASSERT_TRUE(PlayerPrefs::HasKey(game::PlayerData::SaveKey));

    saver = root->gameObject()->AddComponent<game::AutoSave>();
    rt().RunFrame();
    game::GameGlobal::Instance().EventManager().OnDataVerified.Invoke();
    DebugLayer* p = OpenPanel();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Press(p->btnClearUserData));
    EXPECT_FALSE(PlayerPrefs::HasKey(game::PlayerData::SaveKey));
    // Quitting does not write the old record back.
    saver->OnApplicationQuit();
    Reboot();
    EXPECT_FALSE(PlayerPrefs::HasKey(game::PlayerData::SaveKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(game::AutoSave::PassCheckKey));
}

TEST_F(DebugPanelTest, FinishRoundEndsOnlyAPuzzleOnScreen) {
    auto finishShown = [&] {
        auto* finish = gameUI()->GetComponentInChildren<game::FinishLayer>();
        return finish && finish->gameObject()->activeInHierarchy();
    };
    // No puzzle at all.
    DebugLayer* p = OpenPanel();
    ASSERT_NE(p, nullptr);
    {
        engine::LogCapture log;
        ASSERT_TRUE(Press(p->btnFinishCurRound));
        EXPECT_TRUE(log.Contains("no puzzle is running"));
    }
    EXPECT_EQ(me().level, 24);
    ASSERT_TRUE(Press(p->btnClose));

    // The puzzle left for the home screen: its window is kept, hidden, with the level running.
    ASSERT_NE(OpenPuzzle(), nullptr);
    game::InGame::Instance()->End();
    rt().RunFrame();
    ASSERT_EQ(game::InGame::Instance()->gameController->state, game::GameController::GameState::Running);
    EXPECT_FALSE(game::DebugActions::FinishCurrentRound());
    EXPECT_EQ(me().level, 24);

    // The puzzle on screen: solved as the board would report it.
    ASSERT_NE(OpenPuzzle(), nullptr);
    ASSERT_TRUE(Press(p->btnDebug));
    ASSERT_TRUE(Press(p->btnFinishCurRound));
    rt().RunFrames(30);
    EXPECT_EQ(me().level, 25);
    EXPECT_EQ(game::InGame::Instance()->gameController->state, game::GameController::GameState::End);
    EXPECT_TRUE(finishShown());
}

TEST_F(DebugPanelTest, FinishJudgeLeavesTheRunOneRightAnswerFromItsChest) {
    EXPECT_FALSE(game::DebugActions::FinishJudgeRun());
    EXPECT_EQ(data().CorrectCnt, 0);

    me().energy = 10;
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(run() && run()->StartBtn && testsupport::Tap(run()->StartBtn->gameObject()));
    ASSERT_TRUE(WaitQuestion());
    DebugLayer* p = OpenPanel();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Press(p->btnFinishJudge));
    EXPECT_EQ(data().CorrectCnt, game::JudgeData::QuestionCount - 1);
    ASSERT_TRUE(Press(p->btnClose));
    ASSERT_TRUE(WaitQuestion());
    ASSERT_TRUE(Answer(true));
    EXPECT_TRUE(rt().RunUntil(
        [&] { return window() && window()->CurrentStart == game::JudgeLayer::JudgeState::BoxNoOpen; }, 600));
    EXPECT_EQ(data().CorrectCnt, game::JudgeData::QuestionCount);

    // A complete run keeps its chest.
    EXPECT_FALSE(game::DebugActions::FinishJudgeRun());
    EXPECT_EQ(data().CorrectCnt, game::JudgeData::QuestionCount);
}

TEST_F(DebugPanelTest, TheVideoDayMovesBackADayPerTapAndFreesTodaysLimit) {
    const int64_t now = game::TimeUtil::ClientTime();
    DebugLayer* p = OpenPanel();
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        std::optional<std::string> stored; // none: no record
        std::vector<std::string> afterTaps;
    };
    const Case cases[] = {
        {"a day per tap", "3_" + std::to_string(now),
         {"3_" + std::to_string(now - 86400), "3_" + std::to_string(now - 2 * 86400)}},
        {"no record", std::nullopt, {}},
        {"empty record", "", {""}},
        {"no separator", "3", {"3"}},
        {"not a number", "x_" + std::to_string(now), {"x_" + std::to_string(now)}},
        {"a negative count", "-1_" + std::to_string(now), {"-1_" + std::to_string(now)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteKey(game::VideoManager::kTimesKey);
        if (c.stored) PlayerPrefs::SetString(game::VideoManager::kTimesKey, *c.stored);
        for (const std::string& expected : c.afterTaps) {
            ASSERT_TRUE(Press(p->btnChangeTime));
            EXPECT_EQ(PlayerPrefs::GetString(game::VideoManager::kTimesKey, "?"), expected);
        }
        if (!c.stored) {
            ASSERT_TRUE(Press(p->btnChangeTime));
            EXPECT_FALSE(PlayerPrefs::HasKey(game::VideoManager::kTimesKey));
        }
    }

    // Today's videos used up, then free again after one tap.
    PlayerPrefs::SetString(game::VideoManager::kTimesKey, "999_" + std::to_string(now));
    ASSERT_FALSE(game::VideoManager::HasRewardTimes());
    engine::LogCapture log;
    ASSERT_TRUE(Press(p->btnChangeTime));
    EXPECT_TRUE(game::VideoManager::HasRewardTimes());
    EXPECT_TRUE(log.Contains(std::string(game::DebugActions::DayBackBefore) +
                             game::TimeUtil::FormatDateTime(now, "yyyy-MM-dd HH:mm:ss") + ",times:999"));
    EXPECT_TRUE(log.Contains(game::DebugActions::DayBackAfter));
}

TEST_F(DebugPanelTest, TheUpdateButtonOpensTheUpdateNotice) {
    DebugLayer* p = OpenPanel();
    ASSERT_NE(p, nullptr);
    {
        engine::LogCapture log;
        ASSERT_TRUE(Press(p->btnUpdate));
        EXPECT_TRUE(log.Contains("update notice: a seam"));
    }
    int shown = 0;
    game::DebugHooks::Instance().showUpdateNotice = [&] { ++shown; };
    ASSERT_TRUE(Press(p->btnUpdate));
    EXPECT_EQ(shown, 1);
}

} // namespace
} // namespace debugtest

#endif
