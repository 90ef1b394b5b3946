// The puzzle window run by its controller: a level started from the player record, kept on pause
// and resumed by a new window, continued after going home, and finished into the next level.

#include "tests/game/puzzle/PuzzleWindowScene.h"

#include "engine/PlayerPrefs.h"
#include "engine/platform/WindowHost.h"
#include "engine/ui/Text.h"
#include "game/data/config/ConfRecords.h"
#include "game/puzzle/FinishLayer.h"
#include "game/ui/window/UiHooks.h"
#include "tests/game/ui/UiTestScene.h"

#include <SDL.h>

#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

using namespace boardtest;
using game::TileState;

namespace {

using GameControllerTest = PuzzleWindowScene;

// What the player sees of a board: every cell's state and character, the selected cell, and the
// characters left in the pool.
struct BoardView {
    std::vector<std::string> cells;
    int selectedX = -1, selectedY = -1;
    std::multiset<std::string> pool;
    bool operator==(const BoardView&) const = default;
};

BoardView ViewOf(const game::TilesManager& board) {
    BoardView v;
    for (auto& column : board.tiles)
        for (auto& cell : column)
            v.cells.push_back(std::to_string(cell->indexX) + "," + std::to_string(cell->indexY) + " " +
                              std::to_string(static_cast<int>(cell->data->state)) + " " + cell->AnswerWord());
    if (auto* selected = board.SelectedTile()) {
        v.selectedX = selected->indexX;
        v.selectedY = selected->indexY;
    }
    for (auto& tile : board.answers)
        if (tile && tile->Isvalid()) v.pool.insert(tile->data->Word());
    return v;
}

// The text of a packaged level record.
std::string PackagedLevelText(int level) {
    std::ifstream in(uitest::ProjectRoot() / "Assets/Res/Configs/first.json");
    std::stringstream text;
    text << in.rdbuf();
    auto table = game::ParseJson(text.str());
    if (!table || !table->contains(std::to_string(level))) return "";
    return (*table)[std::to_string(level)].get<std::string>();
}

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

TEST_F(GameControllerTest, ClosingTheWindowKeepsTheLevelForTheNextStart) {
    Open();
    auto* first = board->SelectedTile();
    ASSERT_NE(first, nullptr);
    const int fx = first->indexX, fy = first->indexY;
    const std::string word = first->data->Word();
    ASSERT_TRUE(TapPool(word));
    rt().RunFrames(30);
    // The real window host, on SDL's windowless driver (opened now: each frame it draws costs).
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    auto host = engine::WindowHost::Open("test", error);
    if (!host) GTEST_SKIP() << "SDL's dummy video driver is not available: " << error;

    // The player closes the window: no pause comes before the end of the process.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&close), 1) << SDL_GetError();
    const int before = rt().time().frameCount;
    rt().RunRealtime(5);
    ASSERT_TRUE(rt().quitRequested());
    EXPECT_LE(rt().time().frameCount - before, 1) << "the close is taken in the next frame";
    host.reset();
    SDL_Quit();

    RestartAt(1);
    Open();
    EXPECT_EQ(Cell(fx, fy)->AnswerWord(), word);
    EXPECT_NE(Cell(fx, fy)->data->state, TileState::Empty);
}

TEST_F(GameControllerTest, AResumedScoreIsNoMoreThanTheLevelGives) {
    Open();
    ASSERT_TRUE(TapPool(board->SelectedTile()->data->Word()));
    rt().SetPaused(true);
    auto snapshot = game::ParseJson(engine::PlayerPrefs::GetString(Key()));
    ASSERT_TRUE(snapshot);
    (*snapshot)["curScore"] = std::numeric_limits<int>::max();
    (*snapshot)["curLevelMaxCombo"] = std::numeric_limits<int>::max();
    engine::PlayerPrefs::SetString(Key(), snapshot->dump());
    engine::PlayerPrefs::Save();

    RestartAt(1);
    Open();
    const int idioms = static_cast<int>(Controller()->config->idiom.size());
    EXPECT_LE(game::PlayerData::Instance().finishScore, idioms * (10 + (idioms + 1) * (idioms + 1)));
    EXPECT_LE(game::PlayerData::Instance().curLevelMaxCombo, idioms);
    // Play goes on adding to it (without overflow under the sanitizer build).
    const int resumed = game::PlayerData::Instance().finishScore;
    for (int taps = 0; taps < 8 && board->SelectedTile(); ++taps) {
        ASSERT_TRUE(TapPool(board->SelectedTile()->data->Word()));
        rt().RunFrames(30);
    }
    EXPECT_GE(game::PlayerData::Instance().finishScore, resumed);
}

TEST_F(GameControllerTest, ARestartedGameResumesTheHalfDoneLevelOrStartsAfreshWhenTheLevelChanged) {
    constexpr int kLevel = 36; // six hidden cells and a lock
    game::PlayerData::Instance().level = kLevel;
    Open();
    ASSERT_EQ(Controller()->level, kLevel);
    // One cell right, the next one wrong, then another waiting cell chosen by hand.
    ASSERT_TRUE(TapPool(board->SelectedTile()->data->Word()));
    rt().RunFrames(30);
    auto* next = board->SelectedTile();
    ASSERT_NE(next, nullptr);
    std::string wrong;
    for (auto& t : board->answers)
        if (t->Isvalid() && t->data->Word() != next->data->Word()) wrong = t->data->Word();
    ASSERT_TRUE(TapPool(wrong));
    rt().RunFrames(30);
    game::TileActor* other = nullptr;
    for (auto& column : board->tiles)
        for (auto& cell : column)
            if (!other && cell->data->state == TileState::Empty && !cell->data->block && cell.Get() != board->SelectedTile())
                other = cell.Get();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(TapCell(other->indexX, other->indexY));
    ASSERT_TRUE(Selected(other->indexX, other->indexY));
    game::PlayerData::Instance().finishScore = 31;
    const BoardView before = ViewOf(*board);
    rt().SetPaused(true); // the game goes to the background and is ended there

    RestartAt(kLevel);
    Open();
    EXPECT_EQ(ViewOf(*board), before);
    EXPECT_EQ(game::PlayerData::Instance().finishScore, 31);
    rt().SetPaused(true);

    // The level was changed on the server meanwhile: its snapshot no longer fits.
    RestartAt(kLevel);
    std::string changed = PackagedLevelText(kLevel + 1);
    const std::string id = "\"id\":" + std::to_string(kLevel + 1);
    ASSERT_NE(changed.find(id), std::string::npos);
    changed.replace(changed.find(id), id.size(), "\"id\":" + std::to_string(kLevel));
    ASSERT_EQ(game::ConfigMgr::Instance().StoreQuestionConfOnline(
                  game::Json{{"data", {{"confs", game::Json::array({changed})}}}}),
              1);
    Open();
    auto record = Controller()->config;
    auto copy = game::ParseJson(changed);
    ASSERT_TRUE(copy);
    ASSERT_EQ(record->idiom, (*copy)["idiom"].get<std::vector<std::string>>()) << "the server's copy is played";
    std::multiset<std::string> hidden;
    for (int i : record->answer) hidden.insert(record->word[static_cast<size_t>(i)]);
    const BoardView fresh = ViewOf(*board);
    EXPECT_EQ(fresh.pool, hidden) << "every hidden character waits in the pool";
    EXPECT_EQ(board->SelectedTile(), board->groupManager.FirstTile());
    PlayToTheEnd();
    EXPECT_EQ(board->SelectedTile(), nullptr);
    for (auto& column : board->tiles)
        for (auto& cell : column)
            EXPECT_NE(cell->data->state, TileState::Empty) << cell->indexX << "," << cell->indexY;
}

TEST_F(GameControllerTest, GoingHomeKeepsTheBoardInMemory) {
    Open();
    auto* first = board->SelectedTile();
    ASSERT_TRUE(TapPool(first->data->Word()));
    auto* selected = board->SelectedTile();
    int homeShown = 0;
    game::UiHooks::Instance().showHome.Substitute(
        [&](bool fade, std::optional<int> wife) -> engine::Task<void> {
            EXPECT_FALSE(fade);
            EXPECT_FALSE(wife.has_value());
            ++homeShown;
            co_return;
        });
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
    std::vector<game::Json> userProperties;
    game::RuleHooks::Instance().setUserProperties.Substitute([&](const game::Json& p) { userProperties.push_back(p); });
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
    EXPECT_EQ(userProperties, (std::vector<game::Json>{game::Json{{"lvl", 2}}})) << "the analytics user is on the new level";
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
    rt().RunFor(2); // the energy icon's flight, then the level
    EXPECT_EQ(player.energy, 0);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(Controller()->level, 2);
    EXPECT_EQ(Controller()->state, game::GameController::GameState::Running);
    EXPECT_EQ(gameUI()->GetComponentInChildren<game::FinishLayer>(), nullptr);
}

TEST_F(GameControllerTest, LastLevelFinishesWithDone) {
    game::ConfigMgr::Instance().GetOnlineConf()->topLvl = 2; // level 2 is not playable
    int noEnergy = 0;
    game::RuleHooks::Instance().openGetCoinDialog.Substitute([&] { ++noEnergy; });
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
    game::UiHooks::Instance().showHome.Substitute([&](bool, std::optional<int>) -> engine::Task<void> {
        ++homeShown;
        co_return;
    });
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
