#pragma once
// The forced-update notice: the game must be updated, and its one button runs the patch check
// again. It has no way out (its close button is hidden); the developer panel opens it.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
}

namespace game {

class TextEx;

class UpdateNoticePanel : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Common/UpdateNoticePanel";
    static constexpr const char* kNotice = "游戏需要更新以保证正常体验";

    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::Button> confirmBtn;
    // May be absent from the window file.
    engine::Handle<TextEx> contentLabel;

    static engine::Task<void> Show();
    engine::Task<void> ClosePanel();
    void onConfirmBtnTap();
    // The patch check, in the native app only; the window stays open.
    void UpdateApp();

    bool IsShowGrayBG() const override { return true; }
    void Fields(engine::FieldVisitor& v) override;
    engine::Task<void> OnShow() override;

private:
    void UpdateInfo();
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
