// The idiom rules of a board (finding, judging, choosing the next cell) and its layout.

#include "tests/game/puzzle/BoardScene.h"

#include "game/puzzle/LayoutManager.h"
#include "game/puzzle/Windows.h"
#include "tests/support/DeclaredWindows.h"

using namespace boardtest;
using game::TileState;

namespace {

class BoardRulesTest : public BoardScene {};

TEST_F(BoardRulesTest, RunsOfEightMakeTwoIdiomsAndOfSevenOne) {
    Load(Level(R"({"word":["一","心","一","意","三","心","二","意"],"answer":[7],
        "posx":[0,1,2,3,4,5,6,7],"posy":[0,0,0,0,0,0,0,0],"id":90})"));
    ASSERT_EQ(board->groupManager.tileGroups.size(), 2u);
    EXPECT_EQ(board->groupManager.tileGroups[0]->Words(), "一心一意");
    EXPECT_EQ(board->groupManager.tileGroups[1]->Words(), "三心二意");
    Load(Level(R"({"word":["一","心","一","意","三","心","二"],"answer":[6],
        "posx":[0,1,2,3,4,5,6],"posy":[5,5,5,5,5,5,5],"id":91})"));
    ASSERT_EQ(board->groupManager.tileGroups.size(), 1u);
    EXPECT_EQ(board->groupManager.tileGroups[0]->Words(), "一心一意");
    // A column reads top to bottom.
    Load(Level(R"({"word":["意","气","风","发"],"answer":[3],"posx":[2,2,2,2],"posy":[8,7,6,5],"id":92})"));
    ASSERT_EQ(board->groupManager.tileGroups.size(), 1u);
    EXPECT_EQ(board->groupManager.tileGroups[0]->Words(), "意气风发");
}

// 一心一意 across row 4 and 意气风发 down column 3 share 意; 意, 气 and 发 are hidden.
TEST_F(BoardRulesTest, SharedCellOfARightAndAWrongIdiomIsRight) {
    Load(Level(R"({"word":["一","心","一","意","气","风","发"],"answer":[3,4,6],
        "posx":[0,1,2,3,3,3,3],"posy":[4,4,4,4,3,2,1],"id":93})"));
    board->SelectTile(Cell(3, 1));
    ASSERT_TRUE(TapPool("气"));
    board->SelectTile(Cell(3, 3));
    ASSERT_TRUE(TapPool("发"));
    board->SelectTile(Cell(3, 4));
    events.clear();
    ASSERT_TRUE(TapPool("意"));
    EXPECT_EQ(StateAt(3, 4), TileState::Right);
    EXPECT_EQ(StateAt(0, 4), TileState::Right);
    EXPECT_EQ(StateAt(3, 3), TileState::Wrong);
    EXPECT_EQ(StateAt(3, 1), TileState::Wrong);
    EXPECT_EQ(StateAt(3, 2), TileState::Set);
    EXPECT_EQ(Count("group_right"), 1);
    EXPECT_EQ(Count("group_wrong"), 1);

    // The wrong idiom is judged again on every pass while it stays full.
    events.clear();
    board->game->UpdateTiles();
    EXPECT_EQ(Count("group_wrong"), 1);
    EXPECT_EQ(Count("group_right"), 0) << "a right idiom acts once";

    // Clearing one of its cells turns its other filled cell back to plain filled.
    ASSERT_TRUE(TapCell(3, 3));
    EXPECT_EQ(StateAt(3, 3), TileState::Empty);
    EXPECT_EQ(StateAt(3, 1), TileState::Fill);
    EXPECT_EQ(StateAt(3, 4), TileState::Right) << "right is final";
}

TEST_F(BoardRulesTest, NextCellIsInTheNearestIdiomWhenNoCrossingWaits) {
    // A on the top row; C two rows down on the right, nearer than B at the bottom.
    Load(Level(R"({"word":["一","心","一","意","万","马","奔","腾","三","心","二","意"],"answer":[3,7,11],
        "posx":[0,1,2,3,0,1,2,3,5,6,7,8],"posy":[8,8,8,8,0,0,0,0,6,6,6,6],"id":94})"));
    EXPECT_TRUE(Selected(3, 8));
    ASSERT_TRUE(TapPool("意"));
    EXPECT_TRUE(Selected(8, 6));
    ASSERT_TRUE(TapPool("意"));
    EXPECT_TRUE(Selected(3, 0));
}

TEST_F(BoardRulesTest, IdiomWithALockIsNeverChosen) {
    // Both cells of the column wait, but its lock keeps it out; the row with its one cell is chosen.
    Load(Level(R"({"word":["一","心","一","意","气","风","发"],"barrier":[6],"answer":[2,4,5],
        "posx":[0,1,2,3,3,3,3],"posy":[4,4,4,4,3,2,1],"id":95})"));
    auto* group = board->groupManager.SelectGroup(Cell(3, 4));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Words(), "一心一意");
    EXPECT_EQ(board->groupManager.SelectGroup(Cell(3, 3)), nullptr);
}

TEST_F(BoardRulesTest, NextBoardKeepsNoLockOfAnUnfinishedOne) {
    Load(Level(R"({"word":["一","心","一","意","气","风","发"],"barrier":[5],"answer":[1,5,6],
        "posx":[0,1,2,3,3,3,3],"posy":[4,4,4,4,3,2,1],"id":7})"));
    ASSERT_TRUE(Cell(3, 2)->data->Block());
    // The next board has a hidden cell where the lock was.
    Load(Level(R"({"word":["意","气","风","发"],"answer":[2],"posx":[3,3,3,3],"posy":[4,3,2,1],"id":98})"));
    EXPECT_FALSE(Cell(3, 2)->data->Block());
    EXPECT_TRUE(Selected(3, 2));
    EXPECT_FALSE(Cell(3, 2)->blocker->activeSelf()) << "its overlay went with the last board";
}

TEST_F(BoardRulesTest, BoardWithoutIdiomsCountsAsRight) {
    Load(Level(R"({"word":["一","心"],"answer":[1],"posx":[0,1],"posy":[0,0],"id":96})"));
    EXPECT_TRUE(board->groupManager.tileGroups.empty());
    EXPECT_TRUE(board->groupManager.IsAllGroupRight());
    board->eventBus->Fire(game::BoardEvent::GroupRight, false);
    EXPECT_EQ(Count("game_ending"), 1);
}

TEST_F(BoardRulesTest, RightAnimationsStartOneAfterAnother) {
    Load(FirstLevel());
    ASSERT_TRUE(TapPool("腾"));
    // The tap's own frames ran; the fourth cell's punch starts 0.32 s after the pass.
    auto* fourth = Cell(3, 3);
    EXPECT_TRUE(fourth->actionRight.IsActive());
    EXPECT_FLOAT_EQ(fourth->transform()->localScale.x, fourth->OriginScale());
    rt().RunFor(0.25);
    EXPECT_FLOAT_EQ(fourth->transform()->localScale.x, fourth->OriginScale()) << "still waiting its turn";
    rt().RunFor(0.2);
    EXPECT_GT(fourth->transform()->localScale.x, fourth->OriginScale());
    rt().RunFor(0.4);
    EXPECT_FALSE(fourth->actionRight.IsActive());
    EXPECT_FLOAT_EQ(fourth->transform()->localScale.x, fourth->OriginScale());
}

game::DataGrid Grid(std::initializer_list<std::pair<int, int>> cells) {
    game::DataGrid g;
    for (auto& column : g)
        for (auto& d : column)
            d = std::make_shared<game::TileData>();
    for (auto [x, y] : cells)
        g[x][y]->SetDefault("字");
    return g;
}

TEST(LayoutManagerTest, BoardLayoutFollowsTheSpanOfTheCells) {
    game::LayoutManager lm;
    struct Case {
        std::initializer_list<std::pair<int, int>> cells;
        game::TileLayoutInfo want;
    };
    const Case cases[] = {
        {{{1, 0}, {7, 6}}, {-1, 9, -391.5f, -619.5f, 87}},
        {{{0, 2}, {7, 5}}, {-1, 9, -306, -697.5f, 76.5f}},
        {{{0, 3}, {8, 3}}, {-1, 9, lm.defalutX, lm.defalutY, lm.defalutSize}},
        {{{4, 4}}, {-1, 9, -391.5f, -706.5f, 87}},
        {{}, {-1, 9, -391.5f, -706.5f, 87}},
    };
    for (auto& c : cases) {
        auto got = lm.GetTileLayout(Grid(c.cells), 9, 9);
        EXPECT_EQ(got, c.want) << got.x << "," << got.y << " size " << got.size;
    }
    auto l = lm.GetTileLayout(Grid({{1, 0}, {7, 6}}), 9, 9);
    EXPECT_FLOAT_EQ(l.x + l.size * 1.5f, -261);
    EXPECT_FLOAT_EQ(l.y + l.size * 0.5f, -576);
}

TEST(LayoutManagerTest, PoolTakesTheFirstLayoutThatServesItsSize) {
    game::LayoutManager lm;
    lm.answerLayouts = {{12, 6, 0, 0, 80}, {16, 8, 0, 0, 70}, {0, 10, 0, 0, 60}};
    EXPECT_EQ(lm.GetAnswerLayout(10).index, 12);
    EXPECT_EQ(lm.GetAnswerLayout(12).index, 12);
    EXPECT_EQ(lm.GetAnswerLayout(14).index, 16);
    EXPECT_EQ(lm.GetAnswerLayout(20).index, 0);
}

TEST_F(BoardRulesTest, PoolLinesComeInATenthOfASecondApart) {
    board->layoutManager->answerLayouts = {{0, 8, -304, 0, 76}};
    Load(Level(R"({"word":["一","心","一","意","三","心","二","意","万","马","奔","腾"],
        "answer":[0,1,2,3,4,5,6,7,8,9],"posx":[0,1,2,3,4,5,6,7,0,1,2,3],"posy":[0,0,0,0,0,0,0,0,2,2,2,2],"id":97})"));
    ASSERT_EQ(board->answers.size(), 10u);
    // Load ran 0.75 s: everything is in. Lay the pool again and look early.
    board->CleanAll();
    board->LoadLevel(board->config(), "");
    rt().RunFor(0.05);
    auto y = [&](int i) { return board->answers[i]->transform()->localPosition().y; };
    float home0 = -304 * 0 - 38, home8 = -38 - 76;
    EXPECT_GT(y(0), home0 - 200) << "the first line is rising";
    EXPECT_FLOAT_EQ(y(8), home8 - 200) << "the second line waits its tenth of a second";
    rt().RunFor(0.7);
    EXPECT_FLOAT_EQ(y(9), home8);
}

} // namespace

namespace {

// Handlers of the judging pass's events may change the board's idioms while the idiom that raised
// them is still acting: here one adds an idiom (the list grows past its room) and one sets the
// idioms up again. The pass, the next choice of a cell and the rest of the level go on unharmed.
TEST_F(BoardRulesTest, HandlersMayChangeTheIdiomsDuringAPass) {
    Load(FirstLevel());
    auto& groups = board->groupManager;
    groups.tileGroups.shrink_to_fit();
    bool added = false, rebuilt = false;
    auto grow = board->eventBus->Subscribe(game::BoardEvent::TileRight, nullptr, [&](auto*) {
        if (std::exchange(added, true)) return;
        groups.tileGroups.push_back(groups.tileGroups.front());
    });
    auto again = board->eventBus->Subscribe(game::BoardEvent::GroupRight, nullptr, [&](bool) {
        if (!std::exchange(rebuilt, true)) groups.Setup();
    });
    ASSERT_TRUE(TapPool("腾"));
    EXPECT_TRUE(added && rebuilt);
    EXPECT_EQ(groups.tileGroups.size(), 2u);
    EXPECT_TRUE(Selected(1, 0)) << "the column's hidden cell comes next";

    ASSERT_TRUE(TapPool("功"));
    rt().RunFor(1.2);
    EXPECT_EQ(Count("game_finish"), 1);
}

} // namespace

namespace {

TEST(PuzzleWindowsTest, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::PuzzleWindows>(uitest::ProjectRoot());
}

} // namespace
