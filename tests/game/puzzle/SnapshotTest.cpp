// A level in progress written as snapshot text and rebuilt from it: what is kept, how a restored
// board is judged again, and snapshots that no longer fit the level.

#include "tests/game/puzzle/BoardScene.h"

#include "game/data/player/PlayerData.h"

using namespace boardtest;
using game::TileState;

namespace {

// 一心一意 across row 4; 意气风发 down column 3 from the shared 意; 风 is locked.
std::shared_ptr<const game::ConfFirst> LockedLevel() {
    // The numbers in barrier and answer index into word, and posx and posy give the cell of the
    // same index. Index 5 is 风 at (3,2), both locked and hidden; 1 and 6 hide 心 at (1,4) and 发 at
    // (3,1). The other three cells of row 4 are given, so placing 心 alone completes the row.
    return Level(R"({"word":["一","心","一","意","气","风","发"],"barrier":[5],"idiom":["一心一意","意气风发"],
        "posx":[0,1,2,3,3,3,3],"posy":[4,4,4,4,3,2,1],"answer":[1,5,6],"id":7})");
}

// Both 一 of 一心一意 hidden, so the pool holds two tiles of one character.
std::shared_ptr<const game::ConfFirst> TwinLevel() {
    // Indices 0 and 2 hide the cells (0,4) and (2,4). Either pool tile fits either cell, so a test
    // has to tell the two apart by pointer, not by character.
    return Level(R"({"word":["一","心","一","意"],"barrier":[],"idiom":["一心一意"],
        "posx":[0,1,2,3],"posy":[4,4,4,4],"answer":[0,2],"id":8})");
}

class SnapshotTest : public BoardScene {
protected:
    // Events are cleared after the old board is gone and before the load, because the restore
    // judges idioms inside LoadLevel. Count() afterwards sees what the restore reported and
    // nothing from earlier play.
    void Resume(std::shared_ptr<const game::ConfFirst> level, const std::string& text) {
        board->CleanAll();
        events.clear();
        board->LoadLevel(std::move(level), text);
    }
    // A reference to the shared player record: the score and combo a test writes here are what
    // GetSaveString puts in the text and what a restore overwrites.
    game::PlayerData& player = game::PlayerData::Instance();
};

TEST_F(SnapshotTest, WrittenInFieldOrderAndRestoredWithScoreAndSelection) {
    ASSERT_NE(board, nullptr);
    Load(FirstLevel());
    ASSERT_TRUE(TapPool("功")); // 功 in 腾's place: a wrong row
    player.finishScore = 24;
    player.curLevelMaxCombo = 2;
    const std::string text = board->GetSaveString();
    // The comparison is on the exact text, so member order and the lack of spaces count. The outer
    // x and y are the selected cell, which is still (3,3) after the wrong tile went in.
    EXPECT_EQ(text, R"({"tileList":[{"x":3,"y":3,"answer":"功","isTip":false}],"x":3,"y":3,"curScore":24,)"
                    R"("curLevelMaxCombo":2,"words":["万","马","奔","腾","到","成","功"]})");

    // Zeroed so that the 24 and 2 checked below can come only from the text.
    player.finishScore = 0;
    player.curLevelMaxCombo = 0;
    Resume(FirstLevel(), text);
    // The text holds no cell state, so Wrong has to come from judging the row again during the
    // load.
    EXPECT_EQ(StateAt(3, 3), TileState::Wrong);
    EXPECT_EQ(Cell(3, 3)->AnswerWord(), "功");
    EXPECT_EQ(Pool("功"), nullptr) << "the restored tile left the pool";
    EXPECT_NE(Pool("腾"), nullptr);
    EXPECT_TRUE(Selected(3, 3));
    EXPECT_EQ(Count("group_wrong"), 1) << "the restored board is judged";
    EXPECT_EQ(player.finishScore, 24);
    EXPECT_EQ(player.curLevelMaxCombo, 2);
}

TEST_F(SnapshotTest, RightIdiomAndHintComeBackJudgedWithTheLockOpen) {
    Load(LockedLevel());
    ASSERT_TRUE(TapPool("心")); // the row turns right and opens 风
    ASSERT_TRUE(Selected(3, 2));
    board->MakeHint({0, -500, 0}, false);
    // The hint needs time to land; the state is read after 0.8 seconds of frames.
    rt().RunFor(0.8);
    ASSERT_EQ(StateAt(3, 2), TileState::TipSet);
    const std::string text = board->GetSaveString();
    EXPECT_NE(text.find(R"({"x":1,"y":4,"answer":"心","isTip":false})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"x":3,"y":2,"answer":"风","isTip":true})"), std::string::npos) << text;
    // 一 also stands in the words list, so the search includes isTip, which follows a character
    // only inside a tileList entry.
    EXPECT_EQ(text.find("\"一\",\"isTip\""), std::string::npos) << "given cells are never saved";

    Resume(LockedLevel(), text);
    // One restored tile, 心 at x 1, turns the whole row right, its three given cells included.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(StateAt(x, 4), TileState::Right);
    EXPECT_EQ(StateAt(3, 2), TileState::TipSet);
    EXPECT_FALSE(Cell(3, 2)->data->Block());
    // Just one idiom is reported: 意气风发 still lacks 发 at (3,1), the cell that stays selected.
    EXPECT_EQ(Count("group_right"), 1);
    EXPECT_TRUE(Selected(3, 1)) << "the saved selection still waits";
    rt().RunFor(0.5);
    EXPECT_NE(Cell(3, 2)->blocker, nullptr) << "the restored unlock has its overlay";
}

TEST_F(SnapshotTest, RestoredTileIsTheLastOfItsCharacterInThePool) {
    Load(TwinLevel());
    const std::string text = R"({"tileList":[{"x":0,"y":4,"answer":"一","isTip":false}],"words":["一","心","一","意"]})";
    Resume(TwinLevel(), text);
    game::AnswerTile* first = nullptr;
    game::AnswerTile* last = nullptr;
    // The first match goes to first and a later one to last. With the two 一 of this level, last
    // ends as the second tile in pool order.
    for (auto& t : board->answers)
        if (t->data->Word() == "一") (first ? last : first) = t.Get();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(first->Isvalid());
    EXPECT_FALSE(last->Isvalid());
    EXPECT_EQ(Cell(0, 4)->answer.Get(), last);
    EXPECT_TRUE(Selected(2, 4)) << "no saved selection: the first waiting cell";
}

TEST_F(SnapshotTest, SnapshotsThatDoNotFitStartAFreshBoard) {
    // Shared by the cases whose word list must match the level, so that they get past that check
    // and fail on the entry or member they name.
    const std::string words = R"("words":["万","马","奔","腾","到","成","功"])";
    struct Case {
        const char* what;
        std::string text;
        int score;           // the player's score afterwards (it was 7)
        TileState at33;      // 腾's cell
        bool poolKeepsGong;  // 功 still in the pool
    } cases[] = {
        {"not JSON", "{\"tileList\":[", 7, TileState::Empty, true},
        {"not an object", "[1,2]", 7, TileState::Empty, true},
        {"another version of the level", R"({"tileList":[{"x":3,"y":3,"answer":"功","isTip":false}],"curScore":30,"words":["万","马"]})",
         30, TileState::Empty, true},
        {"a character the pool lacks", R"({"tileList":[{"x":3,"y":3,"answer":"龙","isTip":false},{"x":1,"y":0,"answer":"功","isTip":false}],"curScore":12,)" + words + "}",
         12, TileState::Empty, false},
        {"an entry on a given cell", R"({"tileList":[{"x":0,"y":3,"answer":"功","isTip":false}],)" + words + "}", 0,
         TileState::Empty, true},
        {"an entry outside the board", R"({"tileList":[{"x":9,"y":3,"answer":"功","isTip":false},{"x":-1,"y":0,"answer":"腾","isTip":false}],)" + words + "}",
         0, TileState::Empty, true},
        {"a selection on a given cell", R"({"tileList":[],"x":0,"y":3,)" + words + "}", 0, TileState::Empty, true},
        {"a member of the wrong type", R"({"curScore":5,"x":"three",)" + words + "}", 5, TileState::Empty, true},
    };
    Load(FirstLevel());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case may change the score, so it is set back to 7 before the next one loads.
        player.finishScore = 7;
        Resume(FirstLevel(), c.text);
        // Text that is not a JSON object leaves the 7. A parsed object replaces it even when its
        // words do not match, as with 30, and a missing curScore counts as 0.
        EXPECT_EQ(player.finishScore, c.score);
        EXPECT_EQ(StateAt(3, 3), c.at33);
        EXPECT_EQ(StateAt(0, 3), TileState::Set);
        // Only the 龙 case takes 功 from the pool: its first entry is skipped, but the second still
        // places 功 at (1,0). One bad entry does not drop the rest.
        EXPECT_EQ(Pool("功") != nullptr, c.poolKeepsGong);
        EXPECT_NE(Pool("腾"), nullptr) << "no pool tile is lost";
        EXPECT_TRUE(Selected(3, 3)) << "the first cell is selected";
    }
}

TEST_F(SnapshotTest, RestoreWhileTheComboBarListensKeepsTheSnapshotScore) {
    Load(FirstLevel());
    rt().RunFrames(2); // the window's combo bar listens now
    Resume(FirstLevel(), R"({"tileList":[{"x":3,"y":3,"answer":"腾","isTip":false}],"curScore":10,"curLevelMaxCombo":0,"words":["万","马","奔","腾","到","成","功"]})");
    // Shows that the restored row did report itself as right, so the unchanged 10 below is not
    // just the result of a missing event.
    EXPECT_EQ(Count("group_right"), 1);
    EXPECT_EQ(player.finishScore, 10) << "the restored idiom is not counted twice";
}

TEST_F(SnapshotTest, ChallengeBoardLeavesTheLevelScoreAlone) {
    Load(FirstLevel());
    // Set between the two loads: the flag has to outlast CleanAll and be in force when the
    // snapshot is read.
    board->restoresScore = false;
    player.finishScore = 40;
    player.curLevelMaxCombo = 3;
    Resume(FirstLevel(), R"({"tileList":[{"x":3,"y":3,"answer":"腾","isTip":false}],"curScore":2,"curLevelMaxCombo":1,"words":["万","马","奔","腾","到","成","功"]})");
    // The tiles are restored and judged as usual; only the snapshot's 2 and 1 are kept away from
    // the player's 40 and 3.
    EXPECT_EQ(StateAt(3, 3), TileState::Right);
    EXPECT_EQ(player.finishScore, 40);
    EXPECT_EQ(player.curLevelMaxCombo, 3);
}

} // namespace
