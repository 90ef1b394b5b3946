#pragma once
// The developer panel over the judge mode's scene (the project's window files and tables, the
// fake game server off line), with the puzzle window at hand and the panel opened the way the
// settings panel's developer row opens it.

#include "tests/game/modes/judge/JudgeScene.h"

#include "engine/ui/Button.h"
#include "game/app/debug/DebugComponents.h"
#include "game/app/debug/DebugLayer.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/PuzzleComponents.h"

namespace debugtest {

class DebugScene : public judgetest::JudgeScene {
protected:
    DebugScene() { Install(); }

    // The game ends and starts again over the same data folder.
    void Reboot() {
        NewProcess();
        Install();
    }

    game::DebugLayer* OpenPanel() {
        game::UiHooks::Instance().openDebugLayer();
        rt().RunFrames(5);
        return panel();
    }
    game::DebugLayer* panel() const { return gameUI()->GetComponentInChildren<game::DebugLayer>(); }
    bool Press(const engine::Handle<engine::Button>& button) {
        return button && testsupport::Tap(button->gameObject());
    }
    bool ToolsShown() const { return panel() && panel()->groupContent && panel()->groupContent->activeInHierarchy(); }

    game::InGame* OpenPuzzle() {
        auto shown = game::InGame::Show();
        Finish(shown);
        rt().RunFrames(45);
        return game::InGame::Instance();
    }

private:
    void Install() {
        game::RegisterPuzzleComponents();
        game::RegisterDebugComponents();
        game::InstallDebugTools();
    }
};

} // namespace debugtest
