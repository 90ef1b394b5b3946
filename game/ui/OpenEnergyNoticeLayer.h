#pragma once
// The one-time invitation to turn on notifications for energy. Showing it marks it as shown in
// the preference store; neither button asks for a permission itself.

#include "game/ui/IWindow.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <string_view>

namespace engine {
class Button;
}

namespace game {

class OpenEnergyNoticeLayer : public engine::Component, public IWindow {
public:
    static constexpr std::string_view UIPATH = "Common/OpenEnergyNoticeLayer";
    using Argument = void; // opened without an argument
    static constexpr const char* ShownKey = "IsOpenOpenEnergyNoticeLayer";

    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> openButton;

    static bool NeedOpenEnergyNotice();
    static engine::Task<void> Show();

    bool IsShowGrayBG() const override { return true; }
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShowAsync(std::any args) override;
    void OnClickClose();
    void OnClickOpenNotice();
};

} // namespace game
