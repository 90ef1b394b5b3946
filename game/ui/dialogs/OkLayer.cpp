#include "game/ui/dialogs/OkLayer.h"
#include "game/ui/window/PopIn.h"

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
    if (okButton) subscriptions_.push_back(okButton->onClick.Subscribe(this, [this] { OnClickOK(); }));
    if (cancelButton) subscriptions_.push_back(cancelButton->onClick.Subscribe(this, [this] { OnClickCancel(); }));
}

engine::Task<void> OkLayer::OnShow(OkPara para) {
    onOk = std::move(para.okAction);
    onCancel = std::move(para.cancelAction);
    hideOnOk = para.hideOnOk;
    auto pop = PopIn(transform(), {0, 0, 1}, kPopSeconds);
    co_await pop;
}

void OkLayer::OnClickOK() {
    if (onOk) onOk();
    if (hideOnOk) engine::Destroy(gameObject());
}

void OkLayer::OnClickCancel() {
    if (onCancel) onCancel();
    engine::Destroy(gameObject());
}

} // namespace game
