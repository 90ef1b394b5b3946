// The guides that start from where the player already is: the level-complete screen after level
// 2, a first level resumed with 腾 already placed, and a level-complete screen whose way home
// never shows.

#include "tests/game/puzzle/guide/GuideScene.h"

#include "engine/PlayerPrefs.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/WordDetail.h"
#include "game/puzzle/guide/GuideFinishToHome.h"
#include "game/puzzle/TipBubble.h"
#include "game/puzzle/guide/GuideIdiomDetail.h"
#include "game/puzzle/guide/GuideMask.h"
#include "game/puzzle/guide/GuidePlay.h"
#include "game/ui/lists/FastListUI_VGridList.h"

using namespace guidetest;

namespace {

using FinishGuidesTest = GuideScene;

// Starting at level 2 arms the idiom guide but not the way-home one, which belongs to level 1, so
// only the bubble may appear when the level ends. The bubble goes once an idiom's detail is
// opened, and its trigger is spent by then.
TEST_F(FinishGuidesTest, AfterLevelTwoABubbleInvitesToAnIdiomUntilOneIsOpened) {
    EnterGame(2);
    OpenPuzzle();
    PlayToTheEnd();
    rt().RunFor(2.2);
    auto* finish = OnScreen<game::FinishLayer>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(game::PlayerData::Instance().level, 3);
    auto* guide = OnScreen<game::GuideIdiomDetail>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->gameObject()->IsChildOf(finish->gameObject())) << "it goes with the screen";
    EXPECT_EQ(OnScreen<game::GuideFinishToHome>(), nullptr);
    rt().RunFor(1);
    // An exact 1 is expected because the fade-in is over by the end of the extra second.
    EXPECT_EQ(guide->cg->alpha, 1);

    auto* idiom = finish->wordGroup->gameObject()->FindChild("Viewport/Content")->GetComponentInChildren<engine::Button>();
    ASSERT_NE(idiom, nullptr);
    ASSERT_TRUE(testsupport::Tap(idiom->gameObject()));
    rt().RunFor(1);
    EXPECT_NE(OnScreen<game::WordDetail>(), nullptr);
    EXPECT_EQ(OnScreen<game::GuideIdiomDetail>(), nullptr);
    EXPECT_FALSE(monitor().Armed(game::PlayGuideMonitor::Guide::IdiomDetail));
}

TEST_F(FinishGuidesTest, TheIdiomBubbleCoversNeitherTheLinesAboveTheListNorItsIdioms) {
    EnterGame(2);
    OpenPuzzle();
    PlayToTheEnd();
    // The wait is longer than opening the screen needs, so the bubble and the list are at rest
    // before their rectangles are read.
    rt().RunFor(3.5);
    auto* finish = OnScreen<game::FinishLayer>();
    auto* guide = OnScreen<game::GuideIdiomDetail>();
    ASSERT_TRUE(finish && guide && guide->tip);
    // The comparisons are strict, so rectangles that only share an edge do not overlap: with one
    // spanning x 0 to 100 and the other starting at 100, 100 < 100 fails.
    const auto overlap = [](engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const engine::Rect bubble = engine::ScreenRectOf(guide->tip->transform());
    // A line as drawn: its rectangle's middle, as tall as its text at the label's scale.
    const auto line = [](engine::Text* label) {
        engine::Rect r = engine::ScreenRectOf(label->transform());
        const float h = label->preferredHeight() * label->transform()->localScale.y;
        // Half the spare height goes on each side, keeping the middle in place: a rectangle 60
        // high around text 30 high moves its y by 15. The y must change before the height is
        // overwritten.
        r.y += (r.height - h) / 2;
        r.height = h;
        return r;
    };
    // A hidden hint line would make the overlap check below meaningless, so it has to be active
    // first.
    ASSERT_TRUE(finish->tipLabel->gameObject()->activeSelf());
    EXPECT_FALSE(overlap(bubble, line(finish->tipLabel.Get()))) << "the hint line";
    EXPECT_FALSE(overlap(bubble, line(finish->labelScore.Get()))) << "the score line";
    for (auto* idiom : finish->wordGroup->gameObject()->FindChild("Viewport/Content")->GetComponentsInChildren<engine::Button>())
        EXPECT_FALSE(overlap(bubble, engine::ScreenRectOf(idiom->transform()))) << "an idiom";
}

TEST_F(FinishGuidesTest, AResumedFirstLevelWithItsTileUsedShowsOnlyTheClosingBubble) {
    // The guides stay unarmed in this first run, so 腾 is placed with no dim layer and no guide
    // running.
    EnterGame(1, 1, false);
    OpenPuzzle();
    ASSERT_TRUE(TapPool("腾"));
    // The app went away mid-level and comes back.
    rt().SetPaused(true);
    // Restart clears the caught events and sets the window and board to null. OpenPuzzle must
    // therefore run again before Cell or Pool is used, and the guide events counted below come
    // from the new run alone.
    Restart();
    EnterGame(1);
    OpenPuzzle();
    ASSERT_EQ(Cell(5, 5)->AnswerWord(), "腾");
    auto* guide = OnScreen<game::GuidePlay>();
    ASSERT_NE(guide, nullptr);
    // On a fresh level 1 the guide waits at step 1 until 腾 is tapped. Here the cell is already
    // answered, so it opens at step 2, yet step 1 is still reported once.
    EXPECT_EQ(guide->step(), 2);
    EXPECT_FALSE(guide->mask->gameObject()->activeSelf());
    EXPECT_EQ(guide->tip->tipLabel->text(), game::GuidePlay::kClosingText);
    EXPECT_EQ(Steps(1), 1);
    ASSERT_TRUE(TapPool("功")) << "the board takes taps";
}

TEST_F(FinishGuidesTest, AWayHomeThatNeverShowsEndsTheGuideAndGivesTheScreenItsTouches) {
    EnterGame(1);
    OpenPuzzle();
    // 腾 has to go first: under the first-level guide the other tiles are beneath the dim layer and
    // take no taps.
    ASSERT_TRUE(TapPool("腾"));
    PlayToTheEnd();
    rt().RunFor(1.05); // the level-complete screen has just opened
    auto* finish = OnScreen<game::FinishLayer>();
    ASSERT_NE(finish, nullptr);
    ASSERT_NE(OnScreen<game::GuideFinishToHome>(), nullptr);
    finish->homeBtn->SetEnabled(false); // the button never comes to be
    rt().RunFor(0.1);
    // While the guide waits for its target, the screen underneath takes no touches, so giving up
    // has to turn them back on.
    EXPECT_FALSE(finish->cg->blocksRaycasts);
    rt().RunFor(game::GuideBase::kTargetWaitSeconds + 1);
    EXPECT_EQ(OnScreen<game::GuideFinishToHome>(), nullptr);
    EXPECT_TRUE(finish->cg->blocksRaycasts);
    // Step 2 is reported when the home button is tapped, so a guide that gave up must not count
    // it.
    EXPECT_EQ(Steps(2), 0);
}

} // namespace
