#pragma once
// A one-button notice without the gray background, fire and forget.

#include "game/ui/IWindow.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
}

namespace game {

class TextEx;

class CommonTip : public WindowBaseWithGrayBg {
public:
    static constexpr std::string_view UIPATH = "Common/CommonTip";
    using Argument = std::string;

    engine::Handle<engine::GameObject> groupAll;
    engine::Handle<TextEx> labelTip;
    // The notice's button, bound to OnConfirmClick when the window wakes.
    engine::Handle<engine::Button> btnConfirm;

    static void Show(std::string tip);
    void OnConfirmClick();

    bool IsShowGrayBG() const override { return false; }
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShowAsync(std::any args) override;
};

} // namespace game
