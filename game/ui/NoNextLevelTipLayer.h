#pragma once
// The notice that there is no next level: one OK button, which plays the exit and closes it.

#include "game/ui/IWindow.h"
#include "game/ui/OkLayer.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string_view>

namespace game {

class OnlyOneClickButton;

class NoNextLevelTipLayer : public WindowBaseWithGrayBg {
public:
    static constexpr std::string_view UIPATH = "Common/NoNextTipLayer";
    using Argument = OkPara; // its opener's; the tip ignores it

    engine::Handle<OnlyOneClickButton> btnOk;

    bool IsShowGrayBG() const override { return true; }
    void Fields(engine::FieldVisitor& v) override;
    engine::Task<void> OnShowAsync(std::any args) override;
    void OnBtnOkClick();

private:
    static engine::Task<void> Close(engine::Handle<NoNextLevelTipLayer> self);
    engine::Subscription okClicked_;
    bool closing_ = false;
};

} // namespace game
