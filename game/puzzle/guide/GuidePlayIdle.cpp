#include "game/puzzle/guide/GuidePlayIdle.h"

#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/TransformEx.h"
#include "game/core/TweenExt.h"
#include "game/data/player/LocalSetting.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/TipBubble.h"
#include "game/puzzle/Toolbar.h"

namespace game {

void GuidePlayIdle::Fields(engine::FieldVisitor& v) {
    v.Field("cg", cg);
    v.Field("tip", tip);
}

void GuidePlayIdle::Start() {
    StartRoutine([this] { return Run(); });
}

engine::Task<void> GuidePlayIdle::Run() {
    root = FindOnScreen<InGame>();
    if (!root) {
        Abandon("no puzzle window on screen");
        co_return;
    }
    if (cg) cg->alpha = 0;
    auto* toolbar = root->gameObject()->GetComponentInChildren<Toolbar>(true);
    BeginWait();
    while (toolbar && IsAnimating(toolbar)) {
        if (!root || !root->isActiveAndEnabled()) {
            Done(); // it goes away with the window it points into
            co_return;
        }
        if (WaitedTooLong()) break;
        co_await engine::NextFrame();
    }
    auto* hint = toolbar ? TransformEx::FindEx(toolbar->gameObject(), "btnHint") : nullptr;
    if (!hint) {
        Abandon("the toolbar has no hint button");
        co_return;
    }
    if (tip) tip->transform()->SetPosition(hint->transform()->position() + engine::Vector3{0, 110, 0});
    DelayShow();
    watching_ = true;
}

void GuidePlayIdle::Update() {
    if (!watching_) return;
    if (!root || !root->isActiveAndEnabled()) {
        watching_ = false;
        Done();
        return;
    }
    if (press_.Poll(canTouch)) OnPress();
}

void GuidePlayIdle::DelayShow() {
    if (!cg) return;
    engine::Tweens::Kill(cg.Get());
    engine::Handle<GuidePlayIdle> self(this);
    TweenExt::DODummy(cg.Get(), kIdleSeconds).OnComplete([self] {
        if (!self || !self->cg) return;
        self->canTouch = false;
        engine::Tweens::Fade(self->cg.Get(), 1, 0.2f).OnComplete([self] {
            if (!self) return;
            LocalSetting::Instance().set_idleGuideDone(true);
            self->shown = true;
            self->canTouch = true;
        });
    });
}

void GuidePlayIdle::OnPress() {
    if (!shown) {
        DelayShow();
        return;
    }
    canTouch = false;
    watching_ = false;
    if (!cg) {
        Done();
        return;
    }
    engine::Tweens::Kill(cg.Get());
    engine::Handle<GuidePlayIdle> self(this);
    engine::Tweens::Fade(cg.Get(), 0, 0.2f).OnComplete([self] {
        if (self) self->Done();
    });
}

} // namespace game
