#pragma once
// Scene-object helpers of the framework layer: searches by name, copying a transform, adding a
// child with a component, the UI root, overlap of an element with the screen, canvas points and
// world bounds. Our UI has no camera of its own: screen points go through the root canvas.

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Canvas;
} // namespace engine

namespace engine {
class Image;
}

namespace game {

class SceneObjectUtil {
public:
    // A name with "/" is a path looked up right under `parent`; any other name matches `parent`
    // itself, else the first match depth-first through the children in sibling order. None for
    // no parent or no match.
    static engine::GameObject* FindChild(const engine::GameObject* root, std::string_view objName);
    static engine::RectTransform* FindChild(const engine::RectTransform* parent, std::string_view objName);

    // With a name that finds a child, that child's T (possibly none); otherwise the first T on
    // `root` or its active children.
    template <class T>
    static T* FindChildComponent(const engine::GameObject* root, std::string_view objName = {}) {
        if (!root) return nullptr;
        if (!objName.empty())
            if (engine::GameObject* child = FindChild(root, objName)) return child->GetComponent<T>();
        return root->GetComponentInChildren<T>();
    }

    template <class T>
    static T* FindChildComponentByPath(const engine::GameObject* parent, std::string_view objPath) {
        if (!parent) return nullptr;
        engine::GameObject* child = parent->FindChild(objPath);
        return child ? child->GetComponent<T>() : nullptr;
    }

    // The first T in the scene, active or not, on an object named `name`; objects being destroyed
    // are passed over.
    template <class T>
    static T* FindSceneComponent(std::string_view name) {
        for (const auto& root : engine::Runtime::Current().roots()) {
            if (root->IsDestroyPending()) continue;
            for (T* c : root->template GetComponentsInChildren<T>(true))
                if (!c->IsDestroyPending() && !c->gameObject()->IsDestroyPending() &&
                    c->gameObject()->name() == name)
                    return c;
        }
        return nullptr;
    }

    // Drops the sprite of every image and the material of every graphic below `obj` (inactive ones
    // included), takes its UI particles off the particle manager, then deactivates, detaches and
    // destroys it. `clearRes` is unused. No object does nothing.
    static void DestroyObject(engine::GameObject* obj, bool clearRes = false);

    // `toGo` takes the rect fields (anchors, pivot, size, anchored position and z), the world
    // rotation and the local scale of `fromGo`.
    static void CopyTransform(const engine::GameObject* fromGo, engine::GameObject* toGo);

    // A new object under `parent` on its layer with T (found or added), named `name` or else by
    // T's type name; under a parent its rect is centred on the parent's centre at (x, y), sized
    // width by height, unrotated. Without a parent it becomes a scene root.
    template <class T>
    requires std::derived_from<T, engine::Component>
    static T* AddChild(engine::GameObject* parent, float x, float y, float width, float height,
                       std::string name = {}) {
        if (name.empty()) {
            name = engine::ComponentRegistry::Get().TypeOf<T>().name;
            if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
        }
        engine::GameObject* go = AddChildObject(parent, x, y, width, height, std::move(name));
        if (T* existing = go->GetComponent<T>()) return existing;
        return go->AddComponent<T>();
    }

    // Ensures the scene's "EventSystem" (created, or its object woken) and its "Canvas": found and
    // activated when it is not active and enabled, or created on the UI layer scaled from 1280 by
    // 720 to fit the screen. Our engine has no cameras: hit tests go through the UI system. The
    // event system reads the pointer itself, so it needs no input modules beside it.
    static engine::Canvas* CheckRootCanvasAndEventSystem();
    // A black image of `alpha` covering `parent` that takes every touch ("ModalBlocker"; the one
    // already there is reused); its tap runs `onClick` when one is given.
    static engine::Image* AddModalBlocker(engine::GameObject* parent, std::function<void()> onClick,
                                          float alpha);

    static engine::GameObject* GetChildAtIndex(const engine::GameObject* parent, int index);

    // Whether the element's screen box meets the frame (the viewport's box, or the screen), shrunk
    // by one unit on each side; with `fullInside`, whether it lies strictly inside it.
    static bool CheckScreenOverlap(const engine::RectTransform* elem, const engine::RectTransform* viewport,
                                   bool fullInside);

    // A world point in the canvas's local frame, measured from its pivot.
    static engine::Vector2 WorldToCanvasPosition(engine::Canvas* canvas, engine::Vector3 position);

    // The world box of every active graphic in the transform's subtree; an empty box at the
    // transform's position when there is none.
    static engine::Rect GetTransformWorldBounds(const engine::RectTransform* transform);

private:
    static void TakeUIParticlesOffManager(engine::GameObject* obj);
    static void CheckEventSystem();
    static engine::GameObject* AddChildObject(engine::GameObject* parent, float x, float y, float width,
                                              float height, std::string name);
};

} // namespace game
