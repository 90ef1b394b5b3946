// The puzzle window run by its controller: a level started from the player record, kept on pause
// and resumed by a new window, continued after going home, and finished into the next level.

#include "tests/game/puzzle/PuzzleWindowScene.h"

#include "engine/PlayerPrefs.h"

using namespace boardtest;
using game::TileState;

namespace {

using GameControllerTest = PuzzleWindowScene;

TEST_F(GameControllerTest, PauseKeepsTheLevelAndANewWindowResumesIt) {
    Open();
    ASSERT_EQ(Controller()->level, 1);
    ASSERT_EQ(Controller()->state, game::GameController::GameState::Running);
    EXPECT_FALSE(game::GameController::IsChallenge());
    auto* first = board->SelectedTile();
    ASSERT_NE(first, nullptr);
    const int fx = first->indexX, fy = first->indexY;
    // A wrong character in the first cell: it stays selected for another try.
    std::string wrong;
    for (auto& t : board->answers)
        if (t->data->Word() != first->data->Word()) wrong = t->data->Word();
    ASSERT_FALSE(wrong.empty());
    ASSERT_TRUE(TapPool(wrong));
    game::PlayerData::Instance().finishScore = 13;

    rt().SetPaused(true);
    const std::string key = Key();
    const std::string text = engine::PlayerPrefs::GetString(key);
    EXPECT_EQ(text, board->GetSaveString());
    // Written through to the disk, as a quit follows a pause.
    engine::PlayerPrefs onDisk(rt().prefs().file());
    auto* stored = onDisk.Find(key);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::get<std::string>(*stored), text);

    // The game starts again: a new window, a fresh score in memory.
    engine::Destroy(window);
    rt().RunFrames(1);
    game::PlayerData::Instance().finishScore = 0;
    Open();
    EXPECT_EQ(Cell(fx, fy)->AnswerWord(), wrong);
    EXPECT_TRUE(Selected(fx, fy));
    EXPECT_EQ(game::PlayerData::Instance().finishScore, 13);
}

TEST_F(GameControllerTest, GoingHomeKeepsTheBoardInMemory) {
    Open();
    auto* first = board->SelectedTile();
    ASSERT_TRUE(TapPool(first->data->Word()));
    auto* selected = board->SelectedTile();
    board->eventBus->Fire(game::BoardEvent::BackHome);
    EXPECT_FALSE(window->activeSelf()) << "the board closes";
    EXPECT_FALSE(engine::PlayerPrefs::GetString(Key()).empty()) << "written after the home screen";
    rt().RunFrames(2); // the home screen stand-in opens the board again
    ASSERT_TRUE(window->activeSelf());
    EXPECT_EQ(Count("tip_update"), 1);
    EXPECT_EQ(Count("start_level"), 0) << "continued, not started";
    EXPECT_EQ(board->SelectedTile(), selected);
    EXPECT_EQ(Controller()->state, game::GameController::GameState::Running);
}

TEST_F(GameControllerTest, FinishedLevelDropsItsSnapshotAndTheNextOneStarts) {
    Open();
    const std::string key = Key();
    rt().SetPaused(true);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(key));
    rt().RunFor(3);
    PlayToTheEnd();
    game::PlayerData::Instance().finishScore = 57;
    rt().RunFor(1.1); // the last idiom's animation, then "game_finish"
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key));
    ASSERT_TRUE(tracked.count("pass_round"));
    auto& passRound = tracked["pass_round"];
    EXPECT_EQ(passRound["lvl"], 1);
    EXPECT_EQ(passRound["score"], 5);
    EXPECT_GE(passRound["duration"].get<int64_t>(), 3);
    EXPECT_EQ(game::PlayerData::Instance().level, 2);
    rt().SetPaused(true);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << "nothing is written once the level ended";

    rt().RunFrames(60);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(Controller()->level, 2);
    EXPECT_EQ(Controller()->state, game::GameController::GameState::Running);
}

} // namespace
