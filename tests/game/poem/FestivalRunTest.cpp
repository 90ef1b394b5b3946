// A festival run played by taps against the fake game server: levels passed, a time-out revived
// by video, a quit through its confirmation, a completed run and its score at the server, and the
// starts that must not begin a run.

#include "tests/game/poem/FestivalScene.h"

#include "engine/ui/Text.h"
#include "game/poem/FestivalRankItem.h"
#include "game/app/notice/NoticeJumps.h"
#include "game/home/HomeModes.h"
#include "game/poem/FestivalRankPanel.h"
#include "game/poem/PoemComponents.h"
#include "game/poem/PoemAutoGenerator.h"
#include "game/poem/PoemFailConfirmLayer.h"
#include "game/poem/PoemGroupTime.h"
#include "game/poem/Windows.h"
#include "tests/support/DeclaredWindows.h"

namespace poemtest {
namespace {

TEST_F(FestivalScene, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::FestivalWindows>(uitest::ProjectRoot());
}

TEST_F(FestivalScene, TheHomeScreensButtonAndTheNoticeBoardsJumpOpenIt) {
    game::InstallPoemMode();
    auto open = game::HomeModes::Instance().showFestival();
    Finish(open);
    ASSERT_NE(window(), nullptr);
    engine::Destroy(window()->gameObject());
    rt().RunFrames(2);
    ASSERT_EQ(window(), nullptr);
    game::NoticeJumps::Instance().poem();
    Seconds(1);
    EXPECT_NE(window(), nullptr);
}

TEST_F(FestivalScene, LevelsATimeOutARevivedLevelAndAQuitWithItsConfirm) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shows("开始挑战"));
    ASSERT_TRUE(TapStart());
    // A second tap while the server answers starts nothing more.
    TapStart();
    ASSERT_TRUE(WaitEntered());
    EXPECT_EQ(server.Received("game/poem/start_game").size(), 1u);
    EXPECT_TRUE(Shows("第 1 题"));
    EXPECT_TRUE(Shows("共 3 题"));
    EXPECT_FALSE(window()->homeBtn->activeSelf());
    EXPECT_TRUE(window()->returnBtn->activeSelf());

    // Level 1 passed by taps with most of its minute left.
    ASSERT_TRUE(SolveByTaps());
    EXPECT_FALSE(run().isEntered);
    ASSERT_TRUE(WaitEntered());
    const int first = data().score();
    EXPECT_GT(first, 200); // (left + 1 s) / 1 s × 1 × 4, about 60 s left
    EXPECT_EQ(data().level(), 1);
    EXPECT_TRUE(Shows("分数：" + std::to_string(first)));
    EXPECT_TRUE(Shows("第 2 题"));

    // Level 2 times out with the return confirmation open: the confirmation gives way to the dialog.
    ASSERT_TRUE(testsupport::Tap(window()->returnBtn.Get()));
    ASSERT_NE(window()->poemCloseConfirm(), nullptr);
    Seconds(61);
    EXPECT_EQ(window()->poemCloseConfirm(), nullptr);
    engine::GameObject* box = run().boxConfirm.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<game::PoemFailConfirmLayer>()->labelContent->text(),
              "春眠不觉晓\n处处闻啼鸟\n夜来风雨声\n花落知多少");
    EXPECT_FALSE(run().timeController->isRunning());
    // A video closed early leaves the dialog for another choice; a watched one revives.
    videoAnswers = {false};
    ASSERT_TRUE(TapDialog(box, true));
    Seconds(3.5);
    EXPECT_TRUE(run().boxConfirm);
    EXPECT_FALSE(run().timeController->isRunning());
    ASSERT_TRUE(TapDialog(box, true));
    Seconds(3.5);
    EXPECT_EQ(videos, (std::vector<std::string>{"Poem", "Poem"}));
    EXPECT_FALSE(run().boxConfirm);
    EXPECT_TRUE(run().isReborn);
    EXPECT_TRUE(run().timeController->isRunning());
    EXPECT_GT(run().timeController->leftTime(), 55000); // the full limit again
    ASSERT_TRUE(SolveByTaps());
    ASSERT_TRUE(WaitEntered());
    EXPECT_EQ(data().score(), first + 2 * 5); // a revived level scores with no time left
    EXPECT_TRUE(server.Received("game/poem/finish_game").empty()); // a time-out reports nothing

    // Level 3 left through the return button and its confirmation: the score goes to the server.
    ASSERT_TRUE(testsupport::Tap(window()->returnBtn.Get()));
    Seconds(0.5); // the confirmation pops in
    ASSERT_TRUE(TapDialog(window()->poemCloseConfirm(), true));
    Seconds(1);
    auto finish = server.Received("game/poem/finish_game");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0].Field("score"), std::to_string(first + 10));
    EXPECT_EQ(finish[0].Field("duration"), finish[0].Field("score"));
    EXPECT_TRUE(window()->isPerforming());
    // Home does nothing during the result.
    window()->OnClickHome().Forget();
    ASSERT_TRUE(rt().RunUntil([&] { return window() && !window()->isPerforming(); }, 60 * 20));
    EXPECT_TRUE(Shows("重新挑战"));
    EXPECT_TRUE(Shows(std::to_string(first + 10)));
    EXPECT_EQ(data().score(), 0);
    EXPECT_TRUE(window()->homeBtn->activeSelf());
    EXPECT_EQ(server.Received("game/poem/finish_game").size(), 1u);
}

TEST_F(FestivalScene, ACompletedRunReportsItsScoreAndShowsTheRanking) {
    server.SetPoemBank(Bank({kBank[0], kBank[2]}));
    ASSERT_NE(Open(), nullptr);
    auto* panel = window()->FestivalRank.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Rows().size(), 12u);
    ASSERT_TRUE(TapStart());
    int ends = 0;
    auto end = game::GameGlobal::Instance().EventManager().OnPoemEnd.Subscribe(nullptr, [&] { ++ends; });
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(WaitEntered());
        ASSERT_TRUE(SolveByTaps());
    }
    ASSERT_TRUE(rt().RunUntil([&] { return !server.Received("game/poem/finish_game").empty(); }, 60 * 5));
    const int total = data().score(); // both levels scored; reset only after the result
    EXPECT_GT(total, 200 + 500); // level 2: (left + 1 s) / 1 s × 2 × 5
    EXPECT_EQ(server.Received("game/poem/finish_game")[0].Field("score"), std::to_string(total));
    ASSERT_TRUE(rt().RunUntil([&] { return ends == 1; }, 60 * 20));
    EXPECT_EQ(window()->isRestart(), true);
    // The ranking was asked again for the result; the player's own row is pinned as "我".
    EXPECT_GE(server.Received("game/rank/poem").size(), 2u);
    EXPECT_TRUE(panel->selfItem->gameObject()->activeSelf());
    EXPECT_EQ(panel->selfItem->nameLabel->text(), "我");
    EXPECT_EQ(panel->Rows()[3]->nameLabel->text(), "书生4");
    EXPECT_TRUE(panel->Rows()[0]->rank1Icon->activeSelf());
    EXPECT_FALSE(panel->Rows()[0]->rankLabel->gameObject()->activeSelf());
    EXPECT_EQ(panel->Rows()[3]->rankLabel->text(), "4");
}

TEST_F(FestivalScene, AStartThatCannotBeginARunSaysWhy) {
    ASSERT_NE(Open(), nullptr);
    // A bank without one playable poem: refused, the start view stays.
    server.SetPoemBank(Bank({"", "月"}));
    ASSERT_TRUE(TapStart());
    Seconds(0.5);
    EXPECT_TRUE(Shows(game::PoemController::kNotReady));
    EXPECT_FALSE(run().isEntered);
    EXPECT_TRUE(window()->startButton->gameObject()->activeSelf());
    EXPECT_FALSE(window()->starting());
    Seconds(3);
    // The server refuses: its text, and the start waits for another tap.
    server.SetErrcode("game/poem/start_game", 5);
    ASSERT_TRUE(TapStart());
    Seconds(0.5);
    EXPECT_TRUE(Shows("refused"));
    EXPECT_FALSE(run().isEntered);
    Seconds(2);
    // Off line, and with the festival over (its check comes first).
    game::InitMark::Instance().hasNetwork = false;
    ASSERT_TRUE(TapStart());
    EXPECT_TRUE(Shows(game::FestivalLayer::kNoNetwork));
    Seconds(3);
    Running(false);
    ASSERT_TRUE(TapStart());
    EXPECT_TRUE(Shows(game::FestivalLayer::kNotRunning));
    EXPECT_EQ(server.Received("game/poem/start_game").size(), 2u);
}

} // namespace
} // namespace poemtest
