// The developer's board start (--window InGamePrefabs/InGame --level N --fill K) over the game's
// own windows: the filled cells score as a player's taps would, the first right idiom too.

#include "launcher/DevPlay.h"

#include "game/core/EventBus.h"
#include "game/data/player/PlayerData.h"
#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/ComboBar.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/TilesManager.h"
#include "game/ui/window/UIManager.h"
#include "tests/game/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace {

class DevPlayTest : public uitest::UiTestScene {
protected:
    DevPlayTest() { game::RegisterPuzzleComponents(); }
};

TEST_F(DevPlayTest, TheFirstRightIdiomOfAFillIsScored) {
    // Level 1's first waiting cell, 腾, completes 万马奔腾 by itself.
    ASSERT_TRUE(launcher::DevLoadTables());
    ASSERT_TRUE(launcher::DevSelectLevel(1));
    engine::GameObject* window = game::UIManager::ShowUISync("InGamePrefabs/InGame");
    ASSERT_NE(window, nullptr);
    auto* board = window->GetComponentInChildren<game::TilesManager>();
    ASSERT_NE(board, nullptr);
    int rights = 0;
    auto counted = board->eventBus->Subscribe(game::BoardEvent::GroupRight, nullptr, [&](bool) { ++rights; });

    // As the launcher does: the fill is asked in the frame the window opened.
    ASSERT_TRUE(launcher::DevPlayLevel(1, 1));
    ASSERT_TRUE(rt().RunUntil([&] { return rights > 0; }, 200)) << "no idiom completed";
    rt().RunFrames(2);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(game::PlayerData::Instance().finishScore, game::ComboBar::kRightPoints);
}

} // namespace
