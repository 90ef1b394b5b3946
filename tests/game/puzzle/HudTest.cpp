// The bars around the board as a player taps them: the home button's guard, the hint from the
// count or by video, the badge, the idle prompt and the toolbar's working span.

#include "tests/game/puzzle/PuzzleWindowScene.h"

#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/InitMark.h"
#include "game/puzzle/HintBtn.h"
#include "game/puzzle/HintCount.h"
#include "game/puzzle/Toolbar.h"
#include "game/shop/ads/VideoManager.h"

using namespace boardtest;
using game::TileState;

namespace {

class HudTest : public PuzzleWindowScene {
protected:
    HudTest() { game::VideoManager::InstallUiHooks(); }
    game::HintBtn* Hint() const { return Find("Toolbar/btnHint")->GetComponent<game::HintBtn>(); }
    std::string Badge() const { return Find("Toolbar/btnHint/Badge/Label")->GetComponent<engine::Text>()->text(); }
    bool Shown(const std::string& path) const { return Find(path)->activeSelf(); }
};

TEST_F(HudTest, ToolbarWorksOnlyWhileALevelIsPlayed) {
    // The window of the fixture opened before the player had a level: nothing started.
    board->LoadLevel(FirstLevel(), "");
    rt().RunFrames(45);
    events.clear();
    EXPECT_TRUE(Press("Toolbar/btnRecall"));
    EXPECT_EQ(Count("game_recall"), 0);

    window->SetActive(false);
    Open();
    EXPECT_EQ(Find("HeadBar/LevelSign/Title")->GetComponent<engine::Text>()->text(), "1");
    rt().RunFor(0.6); // the bar slides in
    EXPECT_TRUE(Press("Toolbar/btnRecall"));
    EXPECT_EQ(Count("game_recall"), 1);
    PlayToTheEnd();
    events.clear();
    Press("Toolbar/btnRecall");
    EXPECT_EQ(Count("game_recall"), 0) << "the last idiom turned right";
}

TEST_F(HudTest, HomeButtonIgnoresTapsInTheFirstTwoSeconds) {
    Open();
    int home = 0;
    auto sub = board->eventBus->Subscribe(game::BoardEvent::BackHome, nullptr, [&] { ++home; });
    ASSERT_TRUE(Press("HeadBar/btnHome"));
    EXPECT_EQ(home, 0);
    rt().RunFor(2.1);
    ASSERT_TRUE(Press("HeadBar/btnHome"));
    EXPECT_EQ(home, 1);
}

TEST_F(HudTest, HintFromTheCountThenByVideo) {
    auto& player = game::PlayerData::Instance();
    player.tipCnt = 1;
    Open();
    game::GameGlobal::Instance().EventManager().OnTipChanged.Invoke();
    rt().RunFor(0.6);
    EXPECT_EQ(Badge(), "1");
    EXPECT_TRUE(Shown("Toolbar/btnHint/Badge"));
    EXPECT_FALSE(Shown("Toolbar/btnHint/Video"));
    auto* first = board->SelectedTile();
    ASSERT_TRUE(Press("Toolbar/btnHint"));
    EXPECT_EQ(player.tipCnt, 0);
    EXPECT_EQ(first->data->state, TileState::TipSet);
    EXPECT_FALSE(Shown("Toolbar/btnHint/Badge"));
    EXPECT_TRUE(Shown("Toolbar/btnHint/Video"));
    rt().RunFor(0.8);

    // No hint left and no network: the video is refused and no hint comes.
    auto* next = board->SelectedTile();
    ASSERT_NE(next, nullptr);
    game::InitMark::Instance().hasNetwork = false;
    Press("Toolbar/btnHint");
    rt().RunFor(0.5);
    EXPECT_EQ(next->data->state, TileState::Empty);
    EXPECT_FALSE(board->isPerforming);

    // With the network and a loaded video, watching it gives a free hint.
    game::InitMark::Instance().hasNetwork = true;
    game::VideoManager::StartLoad("tip");
    Press("Toolbar/btnHint");
    rt().RunFor(0.3);
    EXPECT_EQ(next->data->state, TileState::TipSet);
    EXPECT_EQ(player.tipCnt, 0);
}

TEST_F(HudTest, IdlePromptStartsAfterFiveSecondsWhileVideosRemain) {
    Open();
    auto* hint = Hint();
    ASSERT_TRUE(TapCell(board->SelectedTile()->indexX, board->SelectedTile()->indexY));
    rt().RunFor(4.5);
    EXPECT_EQ(hint->state, game::HintBtn::HintState::Normal);
    board->eventBus->Fire(game::BoardEvent::Action);
    EXPECT_EQ(hint->actionCD, 5);
    rt().RunFor(4.5);
    EXPECT_NEAR(hint->actionCD, 0.5, 0.05);
    EXPECT_EQ(hint->state, game::HintBtn::HintState::Normal) << "an action restarts the wait";
    rt().RunFor(1);
    EXPECT_EQ(hint->state, game::HintBtn::HintState::Acting);

    // Today's videos used up: no prompt.
    engine::PlayerPrefs::SetString(game::VideoManager::kTimesKey, "1000_" + std::to_string(game::TimeUtil::ServerTime()));
    hint->SetHasRewardAdTimes();
    board->eventBus->Fire(game::BoardEvent::Action);
    rt().RunFor(8);
    EXPECT_EQ(hint->state, game::HintBtn::HintState::Normal);
}

TEST_F(HudTest, BadgeWidensWithTheDigits) {
    Open();
    auto* badge = Find("Toolbar/btnHint/Badge")->GetComponent<game::HintCount>();
    for (auto [count, width] : {std::pair{1, 35}, {9, 35}, {10, 45}, {99, 45}, {100, 55}}) {
        badge->SetCount(count);
        EXPECT_EQ(badge->bgRect->sizeDelta.x, width) << count;
        EXPECT_EQ(badge->label->text(), std::to_string(count));
    }
}

TEST_F(HudTest, HintsWonInAMarriageDrawShowOnTheBadgeAtOnce) {
    game::PlayerData::Instance().tipCnt = 2;
    Open();
    game::GameGlobal::Instance().EventManager().OnTipChanged.Invoke();
    rt().RunFor(0.6);
    ASSERT_EQ(Badge(), "2");
    // The draw's hint prize, won while the board waits behind the home screen.
    game::PlayerData::Instance().nextWife = 0; // the prize code of five hints
    game::PlayerData::Instance().MarryWife();
    rt().RunFrame();
    EXPECT_EQ(Badge(), "7");
}

} // namespace
