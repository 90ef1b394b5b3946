#pragma once
// The two-button confirmation whose caller awaits the player's answer.

#include "game/ui/window/Window.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/text/TextAnchor.h"
#include "engine/Subscription.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

class OnlyOneClickButton;
class TextEx;

enum class CommonConfirmState { wait = 0, cancel = 1, confirm = 2 };

struct CommonConfirmParam {
    std::string tip;
    int textSize = 40;
    engine::TextAnchor textAnchor = engine::TextAnchor::MiddleCenter;
    bool hideOnOk = true;
    std::function<void()> onOk;
    std::function<void()> onCancel;
};

class CommonConfirm : public Window<CommonConfirmParam> {
public:
    static constexpr std::string_view UIPATH = "Common/commonConfirm";
    static constexpr float kPanelWidth = 480;
    static constexpr int kPollMs = 200;

    engine::Handle<OnlyOneClickButton> btnOk;
    engine::Handle<OnlyOneClickButton> btnCancel;
    engine::Handle<TextEx> labelTip;
    engine::Handle<engine::GameObject> groupAll;
    CommonConfirmParam param;

    // Opens the dialog and yields `confirm` or `cancel`, seen at the next 200 ms poll after the tap.
    // The caller's own onOk and onCancel are replaced. A dialog closed without an answer (its window
    // destroyed from outside) answers `cancel`.
    static engine::Task<CommonConfirmState> ShowConfirmAsync(CommonConfirmParam param);

    void OnClickOK();
    void OnClickCancel();
    // Fire and forget: the exit animation, then the window goes.
    void Hide();

    void Fields(engine::FieldVisitor& v) override;
    engine::Task<void> OnShow(CommonConfirmParam args) override;

private:
    void Connect();
    void Disconnect();
    engine::Subscription ok_, cancel_;
    bool hiding_ = false;
};


} // namespace game
