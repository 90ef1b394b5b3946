/*
 * Moves the opener's callbacks into the dialog, pops it in and runs them from the buttons. The
 * show task ends with the animation, not with the player's answer, which arrives only through the
 * callbacks.
 */
#include "game/ui/OkLayer.h"

#include "game/core/TweenExt.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace game {

void OkLayer::Fields(engine::FieldVisitor& v) {
    v.Field("hideOnOk", hideOnOk);
    v.Field("okButton", okButton);
    v.Field("cancelButton", cancelButton);
}

void OkLayer::Awake() {
    if (okButton) okButton->onClick.AddListener([this] { OnClickOK(); });
    if (cancelButton) cancelButton->onClick.AddListener([this] { OnClickCancel(); });
}

engine::Task<void> OkLayer::OnShowAsync(std::any args) {
    // Opened without an argument, the dialog keeps the callbacks and hideOnOk it already has.
    if (args.has_value()) {
        auto para = std::any_cast<OkPara>(args);
        onOk = std::move(para.okAction);
        onCancel = std::move(para.cancelAction);
        hideOnOk = para.hideOnOk;
    }
    transform()->localScale = {0, 0, 1};
    auto pop = engine::Tweens::Scale(transform(), engine::Vector3{1, 1, 1}, kPopSeconds)
                   .SetEase(engine::Ease::OutBack);
    auto done = TweenExt::WaitForCompletionAsync(pop);
    co_await done;
}

void OkLayer::OnClickOK() {
    if (onOk) onOk();
    // Read after the action has run, so the action can still change it.
    if (hideOnOk) engine::Destroy(gameObject());
}

void OkLayer::OnClickCancel() {
    if (onCancel) onCancel();
    engine::Destroy(gameObject());
}

} // namespace game
