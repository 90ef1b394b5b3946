/*
 * Restricts the level-complete window to its home button and idiom list, and ends when that button
 * is tapped. Run blocks touches through the window's canvas group, waits for the button to settle,
 * then gives both parts groups of their own and hooks the button. After that it only watches for
 * the tap or for the window closing. CleanUp removes the added groups and lifts the block, however
 * the guide ended.
 */
#include "game/puzzle/guide/GuideFinishToHome.h"

#include "game/puzzle/guide/GuideTrack.h"

#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/puzzle/FinishLayer.h"
#include "game/ui/lists/FastListUI_VGridList.h"

namespace game {

void GuideFinishToHome::Fields(engine::FieldVisitor& v) {
    v.Field("hand", hand);
}

void GuideFinishToHome::Start() {
    StartRoutine([this] { return Run(); });
}

bool GuideFinishToHome::RootAlive() const {
    return root && root->isActiveAndEnabled();
}

engine::Task<void> GuideFinishToHome::Run() {
    if (hand) hand->gameObject()->SetActive(false);
    root = FindOnScreen<FinishLayer>();
    if (!root || !root->homeBtn) {
        Abandon(!root ? "no level-complete window on screen" : "the level-complete window has no home button");
        co_return;
    }
    // Blocked before the wait, so the window takes no touches while its button is still appearing.
    if (root->cg) {
        root->cg->blocksRaycasts = false;
        blocked_ = true;
    }
    auto ready = [this] {
        auto* home = root->homeBtn.Get();
        return home && home->isActiveAndEnabled() && !IsAnimating(home);
    };
    BeginWait();
    while (!ready()) {
        if (!RootAlive() || !root->homeBtn) {
            Abandon("the level-complete window closed before its home button showed");
            co_return;
        }
        if (WaitedTooLong()) {
            Abandon("the home button never showed");
            co_return;
        }
        co_await engine::NextFrame();
    }
    for (engine::Component* c : {static_cast<engine::Component*>(root->homeBtn.Get()),
                                 static_cast<engine::Component*>(root->wordGroup.Get())}) {
        if (!c) continue;
        auto* group = c->gameObject()->AddComponent<engine::CanvasGroup>();
        // Without this the new group would still be subject to the block set on the window's
        // group.
        group->ignoreParentGroups = true;
        added_.emplace_back(group);
    }
    if (hand) {
        hand->SetPosition(root->homeBtn->transform()->position() + kHandOffset);
        hand->gameObject()->SetActive(true);
    }
    // The button's own handler takes the player home first.
    HookButton(root->homeBtn.Get(), [this] {
        // Set before Done, so that Run leaves its loop normally and does not report a window
        // closed by the button's own handler as an early end.
        tapped_ = true;
        TrackGuideStep(2);
        Done();
    });
    while (!tapped_) {
        if (!RootAlive()) {
            Abandon("the level-complete window closed under the guide");
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void GuideFinishToHome::CleanUp() {
    for (auto& group : added_)
        if (group) engine::Destroy(group.Get());
    added_.clear();
    // Touches are restored only if this guide turned them off and the window still exists.
    if (blocked_ && root && root->cg) root->cg->blocksRaycasts = true;
    blocked_ = false;
}

} // namespace game
