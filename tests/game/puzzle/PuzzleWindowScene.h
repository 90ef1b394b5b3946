#pragma once
// The puzzle window opened the way the game opens it, over the packaged levels, with the player
// at level 1 and the analytics events it reports caught.

#include "tests/game/puzzle/BoardScene.h"

#include "engine/ui/Button.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/InGame.h"

#include <map>

namespace boardtest {

class PuzzleWindowScene : public BoardScene {
protected:
    void SetUp() override {
        ASSERT_NE(board, nullptr);
        ReadyAt(1);
    }

    // The game process ends and starts again on the same data folder, with the player's record at
    // `level` as the start-up loads it; the puzzle window is not open yet.
    void RestartAt(int level) {
        window = nullptr;
        board = nullptr;
        Restart();
        ReadyAt(level);
    }

    // Opens the kept puzzle window (or a new one) the way the home screen does.
    void Open() {
        auto shown = game::InGame::Show();
        ASSERT_TRUE(Finish(shown));
        window = shown.Result();
        board = window->GetComponentInChildren<game::TilesManager>();
        rt().RunFrames(45);
        events.clear();
    }
    game::GameController* Controller() const { return window->GetComponent<game::GameController>(); }
    std::string Key() const { return Controller()->GetSaveID(Controller()->config.get()); }
    engine::GameObject* Find(const std::string& path) const { return window->FindChild(path); }
    bool Press(const std::string& path) { return testsupport::Tap(Find(path)); }
    void PlayToTheEnd() { testsupport::PlayToTheEnd(board); }

    std::map<std::string, game::Json> tracked;

private:
    void ReadyAt(int level) {
        auto init = game::ConfigMgr::Instance().Init();
        ASSERT_TRUE(Finish(init));
        game::PlayerData::Instance().level = level;
        game::RuleHooks::Instance().trackEvent.Substitute(
            [this](const std::string& name, const game::Json& p) { tracked[name] = p; });
    }
};

} // namespace boardtest
