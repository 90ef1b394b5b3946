#pragma once
// The game as the guides meet it: the real UI root, the project's windows and levels, the
// puzzle and guide components, the guides' monitor on the hub, and the analytics events caught.
// `Restart` starts the game again over the same data folder, as a player reopening the app.

#include "tests/game/ui/UiTestScene.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/FinishLayer.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TilesManager.h"
#include "game/puzzle/guide/GuideComponents.h"
#include "game/puzzle/guide/PlayGuideMonitor.h"
#include "game/ui/window/UIManager.h"
#include "tests/support/BoardDriver.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guidetest {

class GuideScene : public uitest::UiTestScene {
protected:
    GuideScene() { SetUpGame(); }

    // A new run of the game over the same data folder.
    void Restart() {
        UiTestScene::Restart();
        SetUpGame();
    }

    game::PlayGuideMonitor& monitor() {
        return static_cast<game::PlayGuideMonitor&>(game::GameGlobal::Instance().GuideMonitor());
    }

    // The player at a level, with the guides armed as the start-up arms them (`arm` false leaves
    // that for later).
    void EnterGame(int level, int roleLvl = 1, bool arm = true) {
        auto& player = game::PlayerData::Instance();
        player.level = level;
        player.roleLvl = roleLvl;
        player.energy = 5;
        if (arm) game::GameGlobal::Instance().GuideMonitor().Init();
    }

    // The puzzle window shown the way the home screen shows it, its pool risen in.
    void OpenPuzzle() {
        auto shown = game::InGame::Show();
        ASSERT_TRUE(rt().RunUntil([&] { return shown.IsCompleted(); }, 600));
        window = shown.Result();
        board = window->GetComponentInChildren<game::TilesManager>();
        rt().RunFrames(45);
    }

    template <class T>
    T* OnScreen() const {
        for (T* c : root->gameObject()->template GetComponentsInChildren<T>())
            if (!c->gameObject()->IsDestroyPending()) return c;
        return nullptr;
    }
    template <class T>
    int CountOnScreen() const {
        int n = 0;
        for (T* c : root->gameObject()->template GetComponentsInChildren<T>(true))
            n += !c->gameObject()->IsDestroyPending();
        return n;
    }

    game::TileActor* Cell(int x, int y) const { return board->tiles[x][y].Get(); }
    game::AnswerTile* Pool(const std::string& word) const { return testsupport::PoolTile(board, word); }
    bool TapPool(const std::string& word) { return testsupport::TapPool(board, word); }
    void PlayToTheEnd() { testsupport::PlayToTheEnd(board); }
    int Steps(int step) const {
        int n = 0;
        for (auto& [name, props] : tracked)
            n += name == "guide" && props.value("guide_step", 0) == step;
        return n;
    }

    engine::GameObject* window = nullptr;
    game::TilesManager* board = nullptr;
    std::vector<std::pair<std::string, game::Json>> tracked;

private:
    // What the UI scene lacks: the tables, the boot's guides stage and the analytics events caught.
    void SetUpGame() {
        auto configs = game::ConfigMgr::Instance().Init();
        rt().RunUntil([&] { return configs.IsCompleted(); }, 600);
        EXPECT_TRUE(testsupport::BootStages(kGameBootGuides));
        game::RuleHooks::Instance().trackEvent.Substitute(
            [this](const std::string& name, const game::Json& p) { tracked.emplace_back(name, p); });
        window = nullptr;
        board = nullptr;
        tracked.clear();
    }
};

} // namespace guidetest
