// Level 1 played under its guide as a player taps, then the level-complete screen's way home.

#include "tests/game/puzzle/guide/GuideScene.h"

#include "engine/ui/Button.h"
#include "game/core/TransformEx.h"
#include "game/puzzle/Toolbar.h"
#include "game/ui/lists/FastListUI_VGridList.h"
#include "game/puzzle/guide/GuideFinishToHome.h"
#include "game/puzzle/guide/GuideMask.h"
#include "game/puzzle/guide/GuidePlay.h"
#include "game/puzzle/guide/GuidePlayIdle.h"

using namespace guidetest;
using game::TileState;

namespace {

class FirstLevelGuideTest : public GuideScene {
protected:
    engine::GameObject* HomeButton() const { return game::TransformEx::FindEx(window, "btnHome"); }
    engine::GameObject* Toolbar() const { return window->GetComponentInChildren<game::Toolbar>(true)->gameObject(); }
};

TEST_F(FirstLevelGuideTest, OnlyThePointedTileTakesTapsThenTheLevelIsPlayedToTheEnd) {
    // The board first, then the guides armed and the board shown again, as after a way home:
    // the places of the objects the guide lifts are known before it lifts them.
    EnterGame(1, 1, false);
    OpenPuzzle();
    auto* teng = Pool("腾");
    auto* gong = Pool("功");
    ASSERT_TRUE(teng && gong);
    engine::GameObject* pool = teng->gameObject()->parent();
    const int tengPlace = teng->gameObject()->GetSiblingIndex();
    engine::GameObject* cells = Cell(2, 5)->gameObject()->parent();
    const int wanPlace = Cell(2, 5)->gameObject()->GetSiblingIndex();
    const int selectedPlace = Cell(5, 5)->gameObject()->GetSiblingIndex();
    game::GameGlobal::Instance().GuideMonitor().Init();
    OpenPuzzle();

    auto* guide = OnScreen<game::GuidePlay>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->step(), 1);
    EXPECT_FALSE(Toolbar()->activeSelf());
    EXPECT_FALSE(HomeButton()->activeSelf());
    ASSERT_TRUE(board->SelectedTile() == Cell(5, 5)) << "level 1 starts on 腾's cell";

    EXPECT_NE(teng->gameObject()->parent(), pool) << "the pointed tile is drawn above the dim layer";

    // Everything else is under the dim layer: the other tile, an empty part of the board.
    EXPECT_FALSE(testsupport::Tap(gong->gameObject()));
    EXPECT_EQ(Cell(5, 5)->data->state, TileState::Empty);
    EXPECT_NE(Pool("功"), nullptr);
    EXPECT_FALSE(testsupport::Tap(window->FindChild("Bg")));
    EXPECT_EQ(Steps(1), 0);

    ASSERT_TRUE(TapPool("腾"));
    EXPECT_EQ(Cell(5, 5)->AnswerWord(), "腾");
    EXPECT_EQ(guide->step(), 2);
    EXPECT_FALSE(guide->mask->gameObject()->activeSelf());
    EXPECT_FALSE(guide->hand->gameObject()->activeSelf());
    EXPECT_EQ(Steps(1), 1);
    // Back under their own parents, in their own places.
    EXPECT_EQ(teng->gameObject()->parent(), pool);
    EXPECT_EQ(teng->gameObject()->GetSiblingIndex(), tengPlace);
    EXPECT_EQ(Cell(2, 5)->gameObject()->parent(), cells);
    EXPECT_EQ(Cell(2, 5)->gameObject()->GetSiblingIndex(), wanPlace);
    EXPECT_EQ(Cell(5, 5)->gameObject()->GetSiblingIndex(), selectedPlace);
    EXPECT_EQ(gameUI()->FindChild("PlayLifted"), nullptr) << "the holder of the lifted objects went";

    // The rest is the player's, still without toolbar or way home.
    rt().RunFrames(30);
    EXPECT_FALSE(Toolbar()->activeSelf());
    ASSERT_TRUE(TapPool("功"));
    rt().RunFor(2.2); // the last idiom, "game_finish" a second later, the level-complete screen
    ASSERT_NE(OnScreen<game::FinishLayer>(), nullptr);
    EXPECT_EQ(OnScreen<game::GuidePlay>(), nullptr);
    EXPECT_TRUE(Toolbar()->activeSelf());
    EXPECT_TRUE(HomeButton()->activeSelf());
    EXPECT_EQ(game::PlayerData::Instance().level, 2);
    EXPECT_EQ(Steps(1), 1);
}

TEST_F(FirstLevelGuideTest, AtTheFinishOfLevelOneOnlyTheWayHomeAndTheIdiomsTakeTaps) {
    EnterGame(1);
    OpenPuzzle();
    ASSERT_TRUE(TapPool("腾"));
    PlayToTheEnd();
    rt().RunFor(2.2);
    auto* finish = OnScreen<game::FinishLayer>();
    ASSERT_NE(finish, nullptr);
    auto* guide = OnScreen<game::GuideFinishToHome>();
    ASSERT_NE(guide, nullptr);
    rt().RunFor(1); // the buttons pop in
    EXPECT_TRUE(guide->hand->gameObject()->activeSelf());
    EXPECT_FALSE(finish->cg->blocksRaycasts);

    const int energy = game::PlayerData::Instance().energy;
    EXPECT_FALSE(testsupport::Tap(finish->spendBtn->gameObject()));
    rt().RunFor(0.5);
    EXPECT_EQ(game::PlayerData::Instance().energy, energy) << "the next level was not paid";
    EXPECT_NE(OnScreen<game::GuideFinishToHome>(), nullptr);
    // The idiom list stays open to taps.
    auto* firstIdiom = finish->wordGroup->gameObject()->FindChild("Viewport/Content")->GetComponentInChildren<engine::Button>();
    ASSERT_NE(firstIdiom, nullptr);
    EXPECT_TRUE(testsupport::HitsObject(firstIdiom->gameObject(), testsupport::ScreenCenterOf(firstIdiom->gameObject())));

    ASSERT_TRUE(testsupport::Tap(finish->homeBtn->gameObject()));
    EXPECT_EQ(Steps(2), 1);
    rt().RunFrames(3);
    EXPECT_EQ(OnScreen<game::GuideFinishToHome>(), nullptr);
    EXPECT_EQ(OnScreen<game::FinishLayer>(), nullptr);
    // The board is put away for the home screen, the player on level 2.
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(game::PlayerData::Instance().level, 2);
    EXPECT_FALSE(monitor().Armed(game::PlayGuideMonitor::Guide::FinishToHome));
}

TEST_F(FirstLevelGuideTest, APuzzleWindowClosedUnderTheGuideEndsItAndGivesTheBoardBack) {
    EnterGame(1);
    OpenPuzzle();
    auto* teng = Pool("腾");
    engine::GameObject* pool = Pool("功")->gameObject()->parent(); // the tile not lifted
    ASSERT_NE(OnScreen<game::GuidePlay>(), nullptr);
    ASSERT_NE(teng->gameObject()->parent(), pool);
    window->SetActive(false);
    rt().RunFrames(2);
    EXPECT_EQ(OnScreen<game::GuidePlay>(), nullptr);
    EXPECT_EQ(teng->gameObject()->parent(), pool);
    EXPECT_TRUE(Toolbar()->activeSelf());
    EXPECT_TRUE(HomeButton()->activeSelf());
    EXPECT_TRUE(root->eventSystem->enabled());
}

} // namespace
