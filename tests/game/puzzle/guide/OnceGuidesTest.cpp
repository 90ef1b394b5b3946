// The wrong-idiom and idle guides: each shows once for a player, and a new run of the game over
// the same saves shows neither again.

#include "tests/game/puzzle/guide/GuideScene.h"

#include "game/data/player/LocalSetting.h"
#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/TipBubble.h"
#include "game/puzzle/guide/GuidePlayError.h"
#include "game/puzzle/guide/GuidePlayIdle.h"
#include "game/core/EventBus.h"
#include "game/ui/screen/LogicScreen.h"

using namespace guidetest;
using Guide = game::PlayGuideMonitor::Guide;

namespace {

class OnceGuidesTest : public GuideScene {
protected:
    // Level 2 is 和风细雨 across and 和颜悦色 down; its first cell waits for 和.
    void WrongIdiom() { ASSERT_TRUE(TapPool("悦")); }
    engine::Vector2 EmptySpot() const { return {560, 300}; } // over the board, no cell there
};

TEST_F(OnceGuidesTest, EachShowsOnceAndNotAgainAfterARestart) {
    EnterGame(2);
    OpenPuzzle();
    auto* idle = OnScreen<game::GuidePlayIdle>();
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(monitor().Armed(Guide::PlayIdle));

    // A press every 9 s keeps the idle bubble away.
    testsupport::TapAt(EmptySpot());
    for (int i = 0; i < 2; ++i) {
        rt().RunFor(9);
        EXPECT_EQ(idle->cg->alpha, 0) << "press " << i;
        testsupport::TapAt(EmptySpot());
    }
    EXPECT_FALSE(game::LocalSetting::Instance().idleGuideDone());
    rt().RunFor(10.5);
    EXPECT_EQ(idle->cg->alpha, 1);
    EXPECT_TRUE(game::LocalSetting::Instance().idleGuideDone());
    testsupport::TapAt(EmptySpot());
    rt().RunFor(0.3);
    EXPECT_EQ(OnScreen<game::GuidePlayIdle>(), nullptr);

    WrongIdiom();
    auto* wrong = OnScreen<game::GuidePlayError>();
    ASSERT_NE(wrong, nullptr);
    EXPECT_FALSE(monitor().Armed(Guide::PlayError));
    EXPECT_EQ(wrong->tile.Get(), Cell(2, 5));
    rt().RunFor(0.6); // the shake, then the fade-in
    EXPECT_TRUE(wrong->canTouch);
    EXPECT_TRUE(game::LocalSetting::Instance().wrongTileGuideDone());
    // The cell is in the left column: the bubble keeps 10 units inside the screen.
    auto* tip = wrong->tip->transform();
    const float leftEdge = tip->position().x - tip->sizeDelta.x / 2;
    EXPECT_NEAR(leftEdge, -game::LogicScreen::width() / 2.f + game::GuidePlayError::kEdge, 0.5f);
    testsupport::TapAt(EmptySpot());
    rt().RunFor(0.3);
    EXPECT_EQ(OnScreen<game::GuidePlayError>(), nullptr);

    Restart();
    EnterGame(2);
    EXPECT_FALSE(monitor().Armed(Guide::PlayIdle));
    EXPECT_FALSE(monitor().Armed(Guide::PlayError));
    EXPECT_TRUE(monitor().Armed(Guide::RoleUp));
    EXPECT_TRUE(monitor().Armed(Guide::IdiomDetail));
    EXPECT_FALSE(monitor().Armed(Guide::Play));
    OpenPuzzle();
    WrongIdiom();
    rt().RunFor(12);
    EXPECT_EQ(CountOnScreen<game::GuidePlayIdle>(), 0);
    EXPECT_EQ(CountOnScreen<game::GuidePlayError>(), 0);
}

TEST_F(OnceGuidesTest, AWrongIdiomPutRightBeforeAnyTouchClosesItsGuide) {
    EnterGame(2);
    OpenPuzzle();
    WrongIdiom();
    rt().RunFor(0.6);
    ASSERT_NE(OnScreen<game::GuidePlayError>(), nullptr);
    // Put right without a touch, as a hint would.
    board->eventBus->Fire(game::BoardEvent::Answer, Pool("和")->gameObject());
    rt().RunFor(0.3);
    EXPECT_EQ(OnScreen<game::GuidePlayError>(), nullptr);
}

TEST_F(OnceGuidesTest, TheIdleGuideGoesWithThePuzzleWindowAndComesBackAtTheNextStart) {
    EnterGame(2);
    OpenPuzzle();
    ASSERT_NE(OnScreen<game::GuidePlayIdle>(), nullptr);
    rt().RunFor(5);
    window->SetActive(false); // the player went home before the bubble showed
    rt().RunFrames(2);
    EXPECT_EQ(CountOnScreen<game::GuidePlayIdle>(), 0);
    EXPECT_FALSE(game::LocalSetting::Instance().idleGuideDone());

    Restart();
    EnterGame(2);
    EXPECT_TRUE(monitor().Armed(Guide::PlayIdle));
    OpenPuzzle();
    EXPECT_NE(OnScreen<game::GuidePlayIdle>(), nullptr);
}

} // namespace
