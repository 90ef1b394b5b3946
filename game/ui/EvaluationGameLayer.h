#pragma once
// The one-time invitation to rate the game in the store. Nothing opens it today: the home screen
// asks the host for the rating directly.

#include "game/ui/IWindow.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <string_view>

namespace engine {
class Button;
}

namespace game {

class EvaluationGameLayer : public engine::Component, public IWindow {
public:
    static constexpr std::string_view UIPATH = "Common/EvaluationGameLayer";
    using Argument = void; // opened without an argument
    static constexpr const char* ShownKey = "IsOpenEvaluationGameLayer";

    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> rateButton;

    // Not once it was shown, nor on the day the account was created.
    static bool NeedEvaluationGameLayer();
    static engine::Task<void> Show();

    bool IsShowGrayBG() const override { return true; }
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShowAsync(std::any args) override;
    void OnClickClose();
    void OnClickEvaluationGame();
};

} // namespace game
