// The developer's board start (--window InGamePrefabs/InGame --level N --fill K) over the game's
// own windows: the filled cells score as a player's taps would, the first right idiom too.

#include "game/app/startup/boot/DevStart.h"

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

class DevStartTest : public uitest::UiTestScene {
protected:
    DevStartTest() { game::RegisterPuzzleComponents(); }
};

TEST_F(DevStartTest, TheFirstRightIdiomOfAFillIsScored) {
    // Level 1's first waiting cell, 腾, completes 万马奔腾 by itself.
    ASSERT_TRUE(game::dev::DevLoadTables());
    ASSERT_TRUE(game::dev::DevSelectLevel(1));
    engine::GameObject* window = game::UIManager::ShowUISync("InGamePrefabs/InGame");
    ASSERT_NE(window, nullptr);
    auto* board = window->GetComponentInChildren<game::TilesManager>();
    ASSERT_NE(board, nullptr);
    int rights = 0;
    auto counted = board->eventBus->Subscribe(game::BoardEvent::GroupRight, nullptr, [&](bool) { ++rights; });

    // As the launcher does: the fill is asked in the frame the window opened.
    ASSERT_TRUE(game::dev::DevPlayLevel(1, 1));
    ASSERT_TRUE(rt().RunUntil([&] { return rights > 0; }, 200)) << "no idiom completed";
    rt().RunFrames(2);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(game::PlayerData::Instance().finishScore, game::ComboBar::kRightPoints);
}

} // namespace
