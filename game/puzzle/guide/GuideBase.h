#pragma once
// What the guides share: one-shot hooks on the buttons of the screen they lead through, the
// search for that screen, objects lifted above the dim layer and put back, and the end of a
// guide whose target never comes or whose screen goes away under it.
//
// A guide is the root component of its window ("Guide/<Name>"), opened above the screen that
// raised its trigger. It runs its steps as a routine of its own and destroys its object when done;
// destroying it (for whatever reason) runs CleanUp, which gives the screen back as it was found.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

namespace game {

class GuideBase : public engine::Component {
public:
    // How long a guide waits for its target to be ready (shown, done animating) before it gives up.
    static constexpr double kTargetWaitSeconds = 10;

    void OnDestroy() final;

    // The first active and enabled component of that class under the UI root.
    template <class T>
    static T* FindOnScreen() {
        engine::GameObject* root = UiRootObject();
        if (!root) return nullptr;
        for (T* c : root->GetComponentsInChildren<T>())
            if (c->isActiveAndEnabled() && !c->gameObject()->IsDestroyPending()) return c;
        return nullptr;
    }
    // The same among the open windows only (the roots under the window parent): cheap enough to
    // ask every frame.
    template <class T>
    static T* FindWindowOnScreen() {
        engine::GameObject* parent = WindowParent();
        if (!parent) return nullptr;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* w = parent->GetChild(i);
            if (w->IsDestroyPending()) continue;
            if (T* c = w->GetComponent<T>(); c && c->isActiveAndEnabled()) return c;
        }
        return nullptr;
    }
    static engine::GameObject* UiRootObject();
    static engine::GameObject* WindowParent();
    // Whether a tween runs on the object's transform (its pop-in, shake or rise), or on the component.
    static bool IsAnimating(const engine::GameObject* go);
    static bool IsAnimating(const engine::Component* c);

protected:
    // Attaches `action` to the button's clicks, to run once after the button's own handlers; a
    // second hook on the same button replaces the first. Hooks that never fired go with the guide.
    void HookButton(engine::Button* button, std::function<void()> action);

    // Draws `go` above the guide's dim layer, where it takes touches: it moves, keeping where and
    // how large it is on screen, into a holder just above the guide window, and its own parent
    // and place among its siblings are remembered. PutBackLifted returns every lifted object
    // there. The holder is not part of the guide, so whatever destroys the guide never takes
    // the lifted objects with it.
    void Lift(engine::GameObject* go);
    void PutBackLifted();

    // Ends the guide: logs why, and destroys it (CleanUp gives the screen back).
    void Abandon(std::string_view why);
    // Ends the guide after its last step.
    void Done();
    // For the log.
    virtual std::string_view GuideName() const = 0;
    // Runs when the guide object is destroyed, after the unfired hooks are removed.
    virtual void CleanUp() {}
    // Runs when the guide ends itself, before its object is destroyed: what it moved onto the
    // screen it led through comes back under it first.
    virtual void BeforeEnd() {}

    // Game time when the current wait began; `WaitedTooLong` compares against it.
    void BeginWait();
    bool WaitedTooLong() const;

private:
    struct Hook {
        engine::Handle<engine::Button> button;
        engine::Subscription click;
    };
    struct Lifted {
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::GameObject> parent;
        int sibling = 0;
        engine::Vector3 localScale;
    };
    void RemoveHook(engine::Button* button);

    std::vector<Hook> clicks;
    std::vector<Lifted> lifted_;
    engine::Handle<engine::GameObject> liftHolder_;
    double waitBegan_ = 0;
};

} // namespace game
