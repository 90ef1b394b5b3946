#include "game/ui/dialogs/NoNextLevelTipLayer.h"

#include "game/ui/window/OnShowAni.h"
#include "game/ui/widgets/OnlyOneClickButton.h"

#include "engine/GameObject.h"

namespace game {

void NoNextLevelTipLayer::Fields(engine::FieldVisitor& v) {
    v.Field("btnOk", btnOk);
}

engine::Task<void> NoNextLevelTipLayer::OnShow() {
    engine::Handle<NoNextLevelTipLayer> self(this);
    if (engine::Handle<OnShowAni> ani = gameObject()->GetComponent<OnShowAni>()) {
        auto entrance = ani->PlayOnShowAnimation();
        co_await entrance;
    }
    if (!self || !self->btnOk) co_return;
    self->okClicked_ = self->btnOk->onClick.Subscribe(self.Get(), [self] { self->OnBtnOkClick(); });
}

void NoNextLevelTipLayer::OnBtnOkClick() {
    if (closing_) return;
    closing_ = true;
    Close(engine::Handle<NoNextLevelTipLayer>(this)).Forget();
}

engine::Task<void> NoNextLevelTipLayer::Close(engine::Handle<NoNextLevelTipLayer> self) {
    if (engine::Handle<OnShowAni> ani = self->gameObject()->GetComponent<OnShowAni>()) {
        auto exit = ani->PlayOnCloseAnimation();
        co_await exit;
    }
    if (self) engine::Destroy(self->gameObject());
}

} // namespace game
