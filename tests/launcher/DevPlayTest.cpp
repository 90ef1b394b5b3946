// The developer's board start (--window InGamePrefabs/InGame --level N --fill K) over the game's
// own windows: the filled cells score as a player's taps would, the first right idiom too.

#include "launcher/DevPlay.h"

#include "game/core/EventBus.h"
#include "game/data/player/PlayerData.h"
#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/ComboBar.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/TilesManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace {

class DevPlayTest : public uitest::UiTestScene {
protected:
    DevPlayTest() { game::RegisterPuzzleComponents(); }
};

TEST_F(DevPlayTest, TheFirstRightIdiomOfAFillIsScored) {
    constexpr int kLevel = 30; // the combo counts from level 6
    ASSERT_TRUE(launcher::DevLoadTables());
    ASSERT_TRUE(launcher::DevSelectLevel(kLevel));
    engine::GameObject* window = game::UIManager::ShowUISync("InGamePrefabs/InGame");
    ASSERT_NE(window, nullptr);
    auto* board = window->GetComponentInChildren<game::TilesManager>();
    ASSERT_NE(board, nullptr);
    int rights = 0;
    auto counted = board->eventBus->Subscribe(game::BoardEvent::GroupRight, nullptr, [&](bool) { ++rights; });

    // As the launcher does: the fill is asked in the frame the window opened.
    ASSERT_TRUE(launcher::DevPlayLevel(kLevel, 40));
    ASSERT_TRUE(rt().RunUntil([&] { return rights > 0; }, 200)) << "no idiom completed";
    auto& player = game::PlayerData::Instance();
    EXPECT_GE(player.finishScore, rights * game::ComboBar::kRightPoints);
    EXPECT_GE(player.curLevelMaxCombo, 1);
}

} // namespace
