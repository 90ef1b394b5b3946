#pragma once
// A one-button notice without the gray background, fire and forget.

#include "game/ui/window/Window.h"

#include "engine/Subscription.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"

#include <string>
#include <vector>
#include <string_view>

namespace engine {
class Button;
}

namespace game {

class TextEx;

class CommonTip : public Window<std::string> {
public:
    static constexpr std::string_view UIPATH = "Common/CommonTip";

    engine::Handle<engine::GameObject> groupAll;
    engine::Handle<TextEx> labelTip;
    // The notice's button, bound to OnConfirmClick when the window wakes.
    engine::Handle<engine::Button> btnConfirm;

    static void Show(std::string tip);
    void OnConfirmClick();

    bool IsShowGrayBG() const override { return false; }
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShow(std::string tip) override;

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
