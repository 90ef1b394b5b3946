/*
 * Shows a purchase confirmation and reports the player's choice once through `done_`. Open
 * instantiates the prefab, fills whichever labels and buttons are bound and subscribes the clicks;
 * both buttons lead to Finish, while destruction by other means reports a refusal from OnDestroy.
 */
#include "host/SandboxPurchaseDialog.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace host {

SandboxPurchaseDialog* SandboxPurchaseDialog::Open(const std::string& goodsId, const std::string& paymentName,
                                                   Done done) {
    auto prefab = engine::LoadAsset<engine::PrefabAsset>(kPrefabPath);
    if (!prefab) {
        engine::LogError("sandbox purchase: the dialog window does not load");
        return nullptr;
    }
    engine::GameObject* root = engine::Instantiate(*prefab);
    auto* dialog = root ? root->GetComponent<SandboxPurchaseDialog>() : nullptr;
    if (!dialog) {
        engine::LogError("sandbox purchase: the dialog window has no SandboxPurchaseDialog");
        if (root) engine::Destroy(root);
        return nullptr;
    }
    // Keeps the window through a scene change, so the purchase stays open for an answer.
    root->dontDestroyOnLoad = true;
    dialog->done_ = std::move(done);
    // Host text is only ever shown, never interpreted.
    if (dialog->goodsLabel) dialog->goodsLabel->SetText("商品：" + goodsId);
    if (dialog->paymentLabel) dialog->paymentLabel->SetText("支付方式：" + paymentName);
    if (dialog->confirmButton)
        dialog->confirmClicked_ = dialog->confirmButton->onClick.Subscribe(dialog, [dialog] { dialog->OnConfirm(); });
    if (dialog->cancelButton)
        dialog->cancelClicked_ = dialog->cancelButton->onClick.Subscribe(dialog, [dialog] { dialog->OnCancel(); });
    return dialog;
}

void SandboxPurchaseDialog::Fields(engine::FieldVisitor& v) {
    v.Field("goodsLabel", goodsLabel);
    v.Field("paymentLabel", paymentLabel);
    v.Field("confirmButton", confirmButton);
    v.Field("cancelButton", cancelButton);
}

void SandboxPurchaseDialog::Finish(bool confirmed) {
    // Taking the callback out first makes the answer single: a second click, or the OnDestroy that
    // follows, finds it empty and reports nothing. After Detach it is empty too, so Finish returns
    // before destroying the window.
    auto done = std::exchange(done_, nullptr);
    if (!done) return;
    engine::Destroy(gameObject());
    done(confirmed);
}

void SandboxPurchaseDialog::OnDestroy() {
    if (auto done = std::exchange(done_, nullptr)) done(false);
}

} // namespace host
