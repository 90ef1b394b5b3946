#pragma once
// The one-time invitation to turn on notifications for energy. Showing it marks it as shown in
// the preference store; neither button asks for a permission itself.

#include "game/ui/dialogs/OneTimePrompt.h"

#include "engine/Handle.h"

#include <string_view>

namespace game {

class OpenEnergyNoticeLayer : public OneTimePrompt {
public:
    static constexpr std::string_view UIPATH = "Common/OpenEnergyNoticeLayer";
    static constexpr const char* ShownKey = "IsOpenOpenEnergyNoticeLayer";

    engine::Handle<engine::Button> openButton;

    static bool NeedOpenEnergyNotice();
    // Marked before it opens.
    static engine::Task<void> Show();

    void Fields(engine::FieldVisitor& v) override;
    void OnClickOpenNotice() { OnClickAccept(); }

protected:
    engine::Button* AcceptButton() const override { return openButton.Get(); }
};

} // namespace game
