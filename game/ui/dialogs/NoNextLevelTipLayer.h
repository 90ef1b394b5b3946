#pragma once
// The notice that there is no next level: one OK button, which plays the exit and closes it.

#include "game/ui/window/Window.h"
#include "game/ui/dialogs/OkLayer.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string_view>

namespace game {

class OnlyOneClickButton;

class NoNextLevelTipLayer : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Common/NoNextTipLayer";

    engine::Handle<OnlyOneClickButton> btnOk;

    void Fields(engine::FieldVisitor& v) override;
    engine::Task<void> OnShow() override;
    void OnBtnOkClick();

private:
    static engine::Task<void> Close(engine::Handle<NoNextLevelTipLayer> self);
    engine::Subscription okClicked_;
    bool closing_ = false;
};

} // namespace game
