#pragma once
// The puzzle window of normal levels: opened once and kept for the life of the game, each showing
// starts the player's level or continues the one left through the home button.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <cstdint>
#include <string_view>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

class GameController;

class InGame : public Window<> {
public:
    static constexpr std::string_view UIPATH = "InGamePrefabs/InGame";

    engine::Handle<engine::CanvasGroup> cg;
    engine::Handle<GameController> gameController;

    // The first puzzle window made; later showings reuse it.
    static InGame* Instance();
    // Server seconds of the last showing (the home button waits on it).
    static int64_t ShowTime();
    // Opens the kept window, or makes it the first time.
    static engine::Task<engine::GameObject*> Show();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    bool IsShowGrayBG() const override { return false; }
    engine::Task<void> OnShow() override;
    // Leaves the board: the window is hidden, not destroyed.
    void End();

private:
    engine::Subscription endAction_;
};

} // namespace game
