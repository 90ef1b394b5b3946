#include "game/ui/dialogs/OpenEnergyNoticeLayer.h"

#include "game/ui/window/UIManager.h"

#include "engine/ui/Button.h"

namespace game {

bool OpenEnergyNoticeLayer::NeedOpenEnergyNotice() {
    return !WasShown(ShownKey);
}

engine::Task<void> OpenEnergyNoticeLayer::Show() {
    MarkShown(ShownKey);
    auto open = UIManager::Show<OpenEnergyNoticeLayer>();
    co_await open;
}

void OpenEnergyNoticeLayer::Fields(engine::FieldVisitor& v) {
    v.Field("closeButton", closeButton);
    v.Field("openButton", openButton);
}

} // namespace game
