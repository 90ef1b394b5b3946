/*
 * Shows a notice sized to its text and closes it on its button. Show opens the window without
 * waiting for it; Awake binds the button, OnShow sets the text and awaits the entrance if the
 * object has an OnShowAni, and OnConfirmClick starts the exit.
 */
#include "game/ui/dialogs/CommonTip.h"

#include "game/ui/window/CloseWindow.h"
#include "game/ui/window/OnShowAni.h"
#include "game/ui/text/TextEx.h"
#include "game/ui/window/UIManager.h"

#include "engine/ui/Button.h"

namespace game {

void CommonTip::Fields(engine::FieldVisitor& v) {
    v.Field("groupAll", groupAll);
    v.Field("labelTip", labelTip);
    v.Field("btnConfirm", btnConfirm);
}

void CommonTip::Show(std::string tip) {
    UIManager::Show<CommonTip>(std::move(tip)).Forget();
}

void CommonTip::Awake() {
    if (btnConfirm) subscriptions_.push_back(btnConfirm->onClick.Subscribe(this, [this] { OnConfirmClick(); }));
}

engine::Task<void> CommonTip::OnShow(std::string tip) {
    labelTip->SetText(tip);
    // Measured after the text is set: a text 100 high gives a panel 360 high.
    groupAll->transform()->sizeDelta = {480, labelTip->preferredHeight() + 260};
    engine::Handle<OnShowAni> ani = gameObject()->GetComponent<OnShowAni>();
    if (!ani) co_return;
    auto entrance = ani->PlayOnShowAnimation();
    co_await entrance;
}

void CommonTip::OnConfirmClick() {
    CloseAfterExit(gameObject(), gameObject()->GetComponent<OnShowAni>()).Forget();
}

} // namespace game
