// The puzzle window run by its controller: a level started from the player record, kept on pause
// and resumed by a new window, continued after going home, and finished into the next level.

#include "tests/game/puzzle/PuzzleWindowScene.h"

#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/config/ConfRecords.h"
#include "game/puzzle/FinishLayer.h"
#include "game/ui/UiHooks.h"

#include <optional>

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
    int homeShown = 0;
    game::UiHooks::Instance().showHome = [&](bool fade, std::optional<int> wife) -> engine::Task<void> {
        EXPECT_FALSE(fade);
        EXPECT_FALSE(wife.has_value());
        ++homeShown;
        co_return;
    };
    board->eventBus->Fire(game::BoardEvent::BackHome);
    EXPECT_EQ(homeShown, 1);
    EXPECT_FALSE(window->activeSelf()) << "the board closes";
    EXPECT_FALSE(engine::PlayerPrefs::GetString(Key()).empty()) << "written after the home screen";
    // The home screen's start button opens the kept window again.
    auto again = game::InGame::Show();
    ASSERT_TRUE(Finish(again));
    ASSERT_TRUE(window->activeSelf());
    EXPECT_EQ(Count("tip_update"), 1);
    EXPECT_EQ(Count("start_level"), 0) << "continued, not started";
    EXPECT_EQ(board->SelectedTile(), selected);
    EXPECT_EQ(Controller()->state, game::GameController::GameState::Running);
}

TEST_F(GameControllerTest, FinishedLevelDropsItsSnapshotAndNextLevelSpendsOneEnergy) {
    auto& player = game::PlayerData::Instance();
    player.energy = 1;
    Open();
    const std::string key = Key();
    rt().SetPaused(true);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(key));
    rt().RunFor(3);
    PlayToTheEnd();
    player.finishScore = 57;
    rt().RunFor(1.1); // the last idiom's animation, then "game_finish"
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key));
    ASSERT_TRUE(tracked.count("pass_round"));
    auto& passRound = tracked["pass_round"];
    EXPECT_EQ(passRound["lvl"], 1);
    EXPECT_EQ(passRound["score"], 5);
    EXPECT_GE(passRound["duration"].get<int64_t>(), 3);
    EXPECT_EQ(player.level, 2);
    rt().SetPaused(true);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << "nothing is written once the level ended";

    rt().RunFor(1);
    auto* finish = gameUI()->GetComponentInChildren<game::FinishLayer>();
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(window->activeSelf()) << "the board closed behind the finish screen";
    auto* spend = finish->gameObject()->FindChild("btnSpend");
    ASSERT_TRUE(spend->activeSelf());
    EXPECT_EQ(spend->FindChild("Label")->GetComponent<engine::Text>()->text(), "下一关");
    ASSERT_TRUE(testsupport::Tap(spend));
    rt().RunFor(1);
    EXPECT_EQ(player.energy, 0);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(Controller()->level, 2);
    EXPECT_EQ(Controller()->state, game::GameController::GameState::Running);
    EXPECT_EQ(gameUI()->GetComponentInChildren<game::FinishLayer>(), nullptr);
}

TEST_F(GameControllerTest, LastLevelFinishesWithDone) {
    game::ConfigMgr::Instance().GetOnlineConf()->topLvl = 2; // level 2 is not playable
    int noEnergy = 0;
    game::RuleHooks::Instance().openGetCoinDialog = [&] { ++noEnergy; };
    Open();
    PlayToTheEnd();
    rt().RunFor(2.1);
    auto* finish = gameUI()->GetComponentInChildren<game::FinishLayer>();
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(finish->gameObject()->FindChild("btnSpend")->activeSelf());
    auto* done = finish->gameObject()->FindChild("btnNext");
    ASSERT_TRUE(done->activeSelf());
    EXPECT_EQ(done->FindChild("Label")->GetComponent<engine::Text>()->text(), "完成");
    int homeShown = 0;
    game::UiHooks::Instance().showHome = [&](bool, std::optional<int>) -> engine::Task<void> {
        ++homeShown;
        co_return;
    };
    ASSERT_TRUE(testsupport::Tap(done));
    rt().RunFrames(3);
    EXPECT_EQ(gameUI()->GetComponentInChildren<game::FinishLayer>(), nullptr);
    EXPECT_EQ(homeShown, 1) << "done leads home";
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(noEnergy, 0);
}

TEST(FinishLayerHint, LevelsLeftUntilTheNextStep) {
    using game::ConfLvl;
    auto row = [](int id, int hero, int house, int wives) {
        ConfLvl c;
        c.levelup = id;
        c.hero = hero;
        c.house = house;
        c.Wife_number = wives;
        return c;
    };
    const ConfLvl current = row(10, 1, 1, 1);
    struct Case {
        const char* what;
        std::optional<ConfLvl> next;
        bool withCurrent;
        bool shown;
        std::string text;
    } cases[] = {
        {"rank", row(20, 2, 2, 2), true, true, "还差 <size=60><color=#66cc66>8</color></size> 关可升官"},
        {"house", row(20, 1, 2, 2), true, true, "还差 <size=60><color=#66cc66>8</color></size> 关可换房"},
        {"retainer", row(20, 1, 1, 2), true, true, "还差 <size=60><color=#66cc66>8</color></size> 关可招纳门客"},
        {"nothing named", row(20, 1, 1, 1), true, true, ""},
        {"at the player's level", row(12, 2, 1, 1), true, false, ""},
        {"below it", row(11, 2, 1, 1), true, false, ""},
        {"no next row", std::nullopt, true, false, ""},
        {"no row in effect", row(20, 2, 1, 1), false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool shown = true;
        auto text = game::FinishLayer::HintText(c.next ? &*c.next : nullptr, c.withCurrent ? &current : nullptr, 12, shown);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(GameControllerTest, FinishListShowsTheLevelsIdiomsLastFirst) {
    auto record = game::ConfigMgr::Instance().GetQuestionConfByLvl(1);
    ASSERT_TRUE(record && record->idiom.size() >= 2);
    auto words = game::FinishLayer::WordsOf(1);
    ASSERT_EQ(words.size(), record->idiom.size());
    EXPECT_EQ(words.front(), record->idiom.back());
    EXPECT_EQ(words.back(), record->idiom.front());
    EXPECT_TRUE(game::FinishLayer::WordsOf(100000).empty());
}

} // namespace
