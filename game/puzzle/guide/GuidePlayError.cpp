/*
 * Points a hand and a bubble at a wrongly filled cell, and goes away on a press or as soon as the
 * cell is no longer wrong. The cell must be handed over in tile before Run starts, or the guide is
 * abandoned. Run waits for the cell's animation, places both parts and sets canTouch, which arms
 * the checks in Update; Close then fades the guide out and ends it.
 */
#include "game/puzzle/guide/GuidePlayError.h"

#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/data/player/LocalSetting.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TipBubble.h"
#include "game/ui/screen/LogicScreen.h"

#include <algorithm>

namespace game {

void GuidePlayError::Fields(engine::FieldVisitor& v) {
    v.Field("cg", cg);
    v.Field("hand", hand);
    v.Field("tip", tip);
}

void GuidePlayError::Start() {
    StartRoutine([this] { return Run(); });
}

engine::Task<void> GuidePlayError::Run() {
    root = FindOnScreen<InGame>();
    if (!root || !tile) {
        Abandon(!root ? "no puzzle window on screen" : "no wrong cell was handed over");
        co_return;
    }
    if (cg) cg->alpha = 0;
    BeginWait();
    while (tile && IsAnimating(tile.Get())) {
        if (WaitedTooLong()) break; // a shake that never ends: point at the cell all the same
        co_await engine::NextFrame();
    }
    if (!tile || !tile->isActiveAndEnabled() || !root || !root->isActiveAndEnabled()) {
        Abandon("the wrong cell went away before it was pointed at");
        co_return;
    }
    // Saved only once the cell is certain to be pointed at, so a guide abandoned earlier does not
    // count as done.
    LocalSetting::Instance().set_wrongTileGuideDone(true);

    const engine::Vector3 at = tile->transform()->position();
    const float own = transform()->lossyScaleX();
    // The cell's scale relative to the guide's own, or 1 if the guide's scale is zero.
    const float s = own != 0 ? tile->transform()->lossyScaleX() / own : 1;
    // At s = 1 the hand sits (66 + 130) / 2 + 15 = 113 above the cell, at s = 0.5 it sits 96.5
    // above.
    if (hand) hand->SetPosition(at + engine::Vector3{0, (66 * s + 130) / 2 + 15, 0});
    if (tip) {
        const engine::Vector2 size = tip->transform()->sizeDelta;
        // The furthest the bubble's centre may move sideways while keeping its margin. The floor
        // of 0 keeps the clamp's bounds in order and centres a bubble too wide for the screen.
        const float limit = std::max(0.f, static_cast<float>(LogicScreen::width()) / 2 - kEdge - size.x / 2);
        tip->transform()->SetPosition(
            {std::clamp(at.x, -limit, limit), at.y - (size.y + 66 * s) / 2 - 8, at.z});
    }
    if (cg) engine::Tweens::Fade(cg.Get(), 1, 0.2f);
    canTouch = true;
}

void GuidePlayError::Update() {
    if (!canTouch) {
        press_.Poll(false);
        return;
    }
    const bool pressed = press_.Poll(true);
    if (pressed || !tile || !tile->IsFillWrong() || !root || !root->isActiveAndEnabled()) Close();
}

void GuidePlayError::Close() {
    // Stops Update from calling Close again on later frames, which would restart the fade each
    // time.
    canTouch = false;
    if (!cg) {
        Done();
        return;
    }
    engine::Tweens::Kill(cg.Get());
    // The guide may be destroyed during the fade, so the callback holds a handle it can test
    // instead of a bare pointer.
    engine::Handle<GuidePlayError> self(this);
    engine::Tweens::Fade(cg.Get(), 0, 0.2f).OnComplete([self] {
        if (self) self->Done();
    });
}

} // namespace game
