/*
 * Asks a question with two buttons and turns the tap into an awaited answer. ShowConfirmAsync puts
 * its own callbacks in the parameters, opens the window and polls a shared answer that those
 * callbacks set. OnShow lays out the panel and connects the buttons; Hide disconnects them and
 * starts the exit.
 */
#include "game/ui/dialogs/CommonConfirm.h"

#include "game/ui/window/CloseWindow.h"
#include "game/ui/window/OnShowAni.h"
#include "game/ui/widgets/OnlyOneClickButton.h"
#include "game/ui/text/TextEx.h"
#include "game/ui/window/UIManager.h"

#include <memory>

namespace game {

using engine::Task;

void CommonConfirm::Fields(engine::FieldVisitor& v) {
    v.Field("btnOk", btnOk);
    v.Field("btnCancel", btnCancel);
    v.Field("labelTip", labelTip);
    v.Field("groupAll", groupAll);
}

Task<CommonConfirmState> CommonConfirm::ShowConfirmAsync(CommonConfirmParam param) {
    auto answer = std::make_shared<CommonConfirmState>(CommonConfirmState::wait);
    // The answer is set at the tap, before the close animation.
    param.onOk = [answer] { *answer = CommonConfirmState::confirm; };
    param.onCancel = [answer] { *answer = CommonConfirmState::cancel; };
    auto open = UIManager::Show<CommonConfirm>(std::move(param));
    engine::Handle<engine::GameObject> window = co_await open;
    auto answered = engine::WaitUntil(
        [answer, window] {
            // A window that is gone, or that Show did not yield, counts as cancel; an answer
            // already tapped is kept, since only wait is replaced.
            if (*answer == CommonConfirmState::wait && window.IsNullOrDestroyed())
                *answer = CommonConfirmState::cancel;
            return *answer != CommonConfirmState::wait;
        },
        kPollMs);
    co_await answered;
    co_return *answer;
}

Task<void> CommonConfirm::OnShow(CommonConfirmParam args) {
    param = std::move(args);
    labelTip->SetFontSize(param.textSize);
    labelTip->SetText(param.tip);
    labelTip->SetAlignment(param.textAnchor);
    float h = labelTip->preferredHeight();
    // With a text 100 high the panel is 360 high and the label stands at y -130.
    groupAll->transform()->sizeDelta = {kPanelWidth, h + 260};
    labelTip->transform()->anchoredPosition = {0, -0.5f * h - 80};
    Connect();
    engine::Handle<OnShowAni> ani = gameObject()->GetComponent<OnShowAni>();
    if (!ani) co_return;
    auto entrance = ani->PlayOnShowAnimation();
    co_await entrance;
}

void CommonConfirm::Connect() {
    ok_ = btnOk->onClick.Subscribe(this, [this] { OnClickOK(); });
    cancel_ = btnCancel->onClick.Subscribe(this, [this] { OnClickCancel(); });
}

void CommonConfirm::Disconnect() {
    ok_.Reset();
    cancel_.Reset();
}

void CommonConfirm::OnClickOK() {
    // The callback runs before the close; with hideOnOk false the window stays open and its
    // buttons stay connected.
    if (param.onOk) param.onOk();
    if (param.hideOnOk) Hide();
}

void CommonConfirm::OnClickCancel() {
    if (param.onCancel) param.onCancel();
    // Cancel always closes.
    Hide();
}

void CommonConfirm::Hide() {
    Disconnect();
    // A further call, such as one from other code after a tap, must not start a second exit.
    if (hiding_) return;
    hiding_ = true;
    CloseAfterExit(gameObject(), gameObject()->GetComponent<OnShowAni>()).Forget();
}

} // namespace game
