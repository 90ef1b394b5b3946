#pragma once
// The one-time invitation to rate the game in the store. Nothing opens it today: the home screen
// asks the host for the rating directly.

#include "game/ui/dialogs/OneTimePrompt.h"

#include "engine/Handle.h"

#include <string_view>

namespace game {

class EvaluationGameLayer : public OneTimePrompt {
public:
    static constexpr std::string_view UIPATH = "Common/EvaluationGameLayer";
    static constexpr const char* ShownKey = "IsOpenEvaluationGameLayer";

    engine::Handle<engine::Button> rateButton;

    // Not once it was shown, nor on the day the account was created.
    static bool NeedEvaluationGameLayer();
    static engine::Task<void> Show();

    void Fields(engine::FieldVisitor& v) override;
    // The store rating through the host.
    void OnClickEvaluationGame() { OnClickAccept(); }

protected:
    engine::Button* AcceptButton() const override { return rateButton.Get(); }
    // Marked as it shows.
    void OnShowing() override { MarkShown(ShownKey); }
    void OnAccept() override;
};

} // namespace game
