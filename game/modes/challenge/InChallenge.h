#pragma once
// The daily challenge's board window: a fresh window on every start, whose controller runs the
// board in challenge mode (a board left through the home button is saved and resumed on the
// next start). Shown with the day's board, or with none for the one held by the challenge data.

#include "game/ui/window/Window.h"

#include "game/data/config/ConfFirst.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <optional>
#include <string_view>

namespace engine {
class CanvasGroup;
}

namespace game {

class GameController;

class InChallenge : public Window<std::optional<ConfFirst>> {
public:
    static constexpr std::string_view UIPATH = "Challenge/InChallenge";

    engine::Handle<engine::CanvasGroup> cg;
    engine::Handle<GameController> gameController;

    static engine::Task<engine::GameObject*> Show(ConfFirst board);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    bool IsShowGrayBG() const override { return false; }
    engine::Task<void> OnShow(std::optional<ConfFirst> board) override;
    // The controller's end action: the board is left, finished or saved.
    void End();

private:
    engine::Subscription endAction_;
};

} // namespace game
