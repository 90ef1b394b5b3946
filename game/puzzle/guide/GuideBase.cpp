/*
 * Gives guides their shared tools: one-shot button hooks, a holder beside the guide window for
 * objects raised above it, a wait timer and a common ending. Done and Abandon both lead to the
 * destruction of the guide's object, and OnDestroy then drops the hooks, runs CleanUp and returns
 * what is still lifted. PutBackLifted can therefore run twice, the second time on an empty list.
 * BeginWait has to precede a wait that is tested with WaitedTooLong.
 */
#include "game/puzzle/guide/GuideBase.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/ui/window/UIRoot.h"

#include <algorithm>
#include <memory>

namespace game {

engine::GameObject* GuideBase::UiRootObject() {
    UIRoot* root = UIRoot::instance();
    return root ? root->gameObject() : nullptr;
}

engine::GameObject* GuideBase::WindowParent() {
    UIRoot* root = UIRoot::instance();
    return root && root->gameUI ? root->gameUI->gameObject() : nullptr;
}

bool GuideBase::IsAnimating(const engine::GameObject* go) {
    return go && engine::Tweens::IsTweening(go->transform());
}

bool GuideBase::IsAnimating(const engine::Component* c) {
    // Some tweens are bound to the component that runs them rather than to its transform.
    return c && (engine::Tweens::IsTweening(c) || engine::Tweens::IsTweening(c->transform()));
}

void GuideBase::RemoveHook(engine::Button* button) {
    // Hooks whose button has been destroyed are swept out along with the one asked for.
    std::erase_if(clicks, [&](const Hook& h) { return h.button.IsNullOrDestroyed() || h.button.Get() == button; });
}

void GuideBase::HookButton(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    RemoveHook(button);
    // Its token goes with the hook, in the tap itself; the listener has taken itself off already.
    clicks.push_back({button, button->onClick.SubscribeOnce(this, [this, button, action = std::move(action)] {
                          // The hook goes before the action runs, so an action that hooks the same
                          // button again keeps its new hook.
                          RemoveHook(button);
                          action();
                      })});
}

void GuideBase::Lift(engine::GameObject* go) {
    if (!go) return;
    if (!liftHolder_) {
        engine::GameObject* window = gameObject();
        auto* holder = engine::GameObject::Create(window->name() + "Lifted", window->parent());
        holder->layer = window->layer;
        holder->transform()->FillParent();
        holder->SetSiblingIndex(window->GetSiblingIndex() + 1);
        liftHolder_ = holder;
    }
    engine::GameObject* parent = liftHolder_.Get();
    // An object already in the holder gets no second record, so its remembered parent stays the
    // original one.
    if (go->parent() == parent) return;
    auto* t = go->transform();
    // Recorded before SetParent, which changes both the parent and the sibling index.
    lifted_.push_back({go, go->parent(), go->GetSiblingIndex(), t->localScale});
    const float before = t->lossyScaleX();
    go->SetParent(parent, true);
    const float after = t->lossyScaleX();
    // Corrects a world scale that changed with the parent: 0.8 before and 1 after give k = 0.8, so
    // a local scale of 1 becomes 0.8. A zero scale is skipped because it cannot be divided by.
    if (after != 0 && before != after) {
        const float k = before / after;
        t->localScale = {t->localScale.x * k, t->localScale.y * k, t->localScale.z};
    }
}

void GuideBase::PutBackLifted() {
    // Last lifted first, so sibling places come back in the order they were taken.
    for (auto it = lifted_.rbegin(); it != lifted_.rend(); ++it) {
        if (!it->object || it->object->IsDestroyPending()) continue;
        if (!it->parent || it->parent->IsDestroyPending()) {
            // Its window went while it was lifted: it goes the same way.
            engine::Destroy(it->object.Get());
            continue;
        }
        it->object->SetParent(it->parent.Get(), true);
        it->object->SetSiblingIndex(it->sibling);
        // Undoes the rescaling done in Lift with the exact recorded value.
        it->object->transform()->localScale = it->localScale;
    }
    lifted_.clear();
    // Destroyed only after the loop has moved the objects out from under it.
    if (liftHolder_) engine::Destroy(liftHolder_.Get());
    liftHolder_ = {};
}

void GuideBase::Abandon(std::string_view why) {
    engine::LogWarning(std::string(GuideName()) + " ended early: " + std::string(why));
    Done();
}

void GuideBase::Done() {
    // A repeated call while destruction is pending does nothing, so BeforeEnd is not run again.
    if (gameObject()->IsDestroyPending()) return;
    BeforeEnd();
    PutBackLifted();
    engine::Destroy(gameObject());
}

void GuideBase::BeginWait() {
    waitBegan_ = engine::Time::Get().time;
}

bool GuideBase::WaitedTooLong() const {
    return engine::Time::Get().time - waitBegan_ > kTargetWaitSeconds;
}

void GuideBase::OnDestroy() {
    // Hooks go first, so no tap can start an action on a guide that is being taken down.
    clicks.clear();
    CleanUp();
    PutBackLifted();
}

} // namespace game
