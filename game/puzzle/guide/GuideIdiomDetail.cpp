/*
 * Shows a bubble above the idiom list until the detail window of an idiom opens. Run moves the
 * guide under the level-complete window, waits for the list to come to rest, places the bubble and
 * fades it in, then checks each frame for the detail window. If the level-complete window closes
 * meanwhile, the guide ends quietly through Done; a list that is missing or never settles is
 * logged through Abandon.
 */
#include "game/puzzle/guide/GuideIdiomDetail.h"

#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/TweenExt.h"
#include "game/puzzle/FinishLayer.h"
#include "game/puzzle/TipBubble.h"
#include "game/puzzle/WordDetail.h"
#include "game/ui/lists/FastListUI_VGridList.h"

namespace game {

void GuideIdiomDetail::Fields(engine::FieldVisitor& v) {
    v.Field("cg", cg);
    v.Field("tip", tip);
}

void GuideIdiomDetail::Start() {
    StartRoutine([this] { return Run(); });
}

bool GuideIdiomDetail::RootAlive() const {
    return root && root->isActiveAndEnabled();
}

engine::Task<void> GuideIdiomDetail::Run() {
    root = FindOnScreen<FinishLayer>();
    if (!root || !root->wordGroup) {
        Abandon(!root ? "no level-complete window on screen" : "the level-complete window has no idiom list");
        co_return;
    }
    // It goes away with the window.
    gameObject()->SetParent(root->gameObject(), true);
    // Kept invisible until the list has settled and the bubble has its place.
    if (cg) cg->alpha = 0;
    auto ready = [this] {
        auto* list = root->wordGroup.Get();
        return list && list->isActiveAndEnabled() && !IsAnimating(list);
    };
    BeginWait();
    while (!ready()) {
        if (!RootAlive() || !root->wordGroup) {
            Done();
            co_return;
        }
        if (WaitedTooLong()) {
            Abandon("the idiom list never showed");
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (tip) {
        // Right above the list, its arrow in the list's top margin: the hint line above stays clear.
        engine::Vector2 list[4], bubble[4];
        root->wordGroup->transform()->GetWorldCorners(list);
        tip->transform()->GetWorldCorners(bubble);
        // Corners 0 and 1 are the lower and upper end of one side. A bubble from y 100 to 180 has
        // a half height of 40, so over a list whose top is at 500 it is placed at 500 + 40 + 4 =
        // 544.
        const float halfHeight = (bubble[1].y - bubble[0].y) / 2;
        tip->transform()->SetPosition({(list[1].x + list[2].x) / 2 + kTipOffsetX, list[1].y + halfHeight + kTipGap, 0});
    }
    if (cg) engine::Tweens::Fade(cg.Get(), 1, 0.2f);
    while (!FindWindowOnScreen<WordDetail>()) {
        if (!RootAlive()) {
            Done();
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (cg) {
        // The fade-in may still be running if the detail opened at once, and both tweens would
        // then write the same alpha.
        engine::Tweens::Kill(cg.Get());
        auto fade = TweenExt::WaitForCompletionAsync(engine::Tweens::Fade(cg.Get(), 0, 0.2f));
        co_await fade;
    }
    Done();
}

} // namespace game
