#pragma once
// Delayed and next-frame runs on the frame updater, and actions posted to the main thread.
// Scene helpers: switching objects on and off, destroying and copying them, render layers, UI
// hit tests under a touch, point conversions, a weighted pick, a polygon test and a text width.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "game/core/EnumNames.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Canvas;
class Graphic;
} // namespace engine

namespace game {

struct Ray {
    engine::Vector3 origin;
    engine::Vector3 direction;
};

class GameUtil {
public:
    using Action = std::function<void()>;

    // Starts a routine on the updater, which lives for the whole process.
    static engine::Routine RunAsync(std::function<engine::Task<void>()> routine);

    // Waits `delay` seconds of scaled time, then runs the action; a delay of 0 or less runs it
    // now and answers no handle. The target form ends early, without running the action, when
    // the target's object is disabled or destroyed.
    static engine::Routine RunDelay(float delay, Action action);
    static engine::Routine RunDelay(engine::Component* target, float delay, Action action);
    static void RunDelayEx(float delay, Action action, std::vector<engine::Routine>& list);
    static void RunDelayEx(engine::Component* target, float delay, Action action,
                           std::vector<engine::Routine>& list);
    // As RunDelay, on real time.
    static engine::Routine RunDelayIgnoreTimeScale(float delay, Action action);
    static engine::Routine RunDelayIgnoreTimeScale(engine::Component* target, float delay, Action action);
    // Yields `frames` frames, then runs the action; 0 or less runs it inside the call.
    static engine::Routine RunNextFrame(int frames, Action action);
    static engine::Routine RunNextFrame(engine::Component* target, int frames, Action action);
    static void CancelRunDelay(const engine::Routine& run);
    // Callable from any thread; the action runs at the end of the frame's post phase.
    static void RunInMainThread(Action action);

    // ---- Scene helpers ----
    // A missing object passed to the active-state and layer helpers throws
    // engine::MissingObjectError, like any use of a missing object.

    // Changes the object's own flag only when it differs, so enable and disable callbacks run
    // only on a real change.
    static void SetActiveEx(engine::GameObject* go, bool active);
    static void SetActiveEx(const engine::Component* component, bool active);
    static void SetActiveEx(const engine::Handle<engine::GameObject>& go, bool active);
    template <class T>
    requires std::derived_from<T, engine::Component>
    static void SetActiveEx(const engine::Handle<T>& component, bool active) {
        SetActiveEx(static_cast<const engine::Component*>(&*component), active);
    }

    // Destroys the object (of the component) at the end of the frame; none, or an object already
    // destroyed, does nothing.
    static void DestroySceneObject(engine::GameObject* go);
    static void DestroySceneObject(const engine::Component* component);
    static void DestroySceneObject(const engine::Handle<engine::GameObject>& go);
    template <class T>
    requires std::derived_from<T, engine::Component>
    static void DestroySceneObject(const engine::Handle<T>& component) {
        DestroySceneObject(static_cast<const engine::Component*>(component.Get()));
    }

    // Copies the template under `parent` and activates the copy; none (an error logged) for no
    // template. The component form answers the copy's component matching the template's.
    static engine::GameObject* InstantiateAndActive(engine::GameObject* original, engine::GameObject* parent,
                                                    bool worldPositionStays = false);
    template <class T>
    requires std::derived_from<T, engine::Component>
    static T* InstantiateAndActive(T* original, engine::GameObject* parent, bool worldPositionStays = false) {
        if (!original) {
            engine::LogError("InstantiateAndActive: the template is missing");
            return nullptr;
        }
        auto same = original->gameObject()->template GetComponents<T>();
        size_t index = static_cast<size_t>(std::find(same.begin(), same.end(), original) - same.begin());
        engine::GameObject* copy = InstantiateAndActive(original->gameObject(), parent, worldPositionStays);
        if (!copy) return nullptr;
        auto copies = copy->template GetComponents<T>();
        return index < copies.size() ? copies[index] : nullptr;
    }

    // The game's named render layers, numbered 0..31.
    static int NameToLayer(std::string_view layerName); // -1 for an unknown name
    // One bit per known name; unknown names add nothing.
    static unsigned GetMask(std::span<const std::string_view> layerNames);

    // The layer of the object and of every descendant, inactive ones included. An unknown name or
    // a number outside 0..31 logs an error and changes nothing.
    static void SetLayer(engine::GameObject* go, std::string_view layerName);
    static void SetLayer(engine::GameObject* go, int layer);
    // As SetLayer, then every particle system among the active descendants gets `particleLayer`.
    template <class TParticle>
    static void SetBattlePetLayer(engine::GameObject* go, int layer, int particleLayer) {
        SetLayer(go, layer);
        if (!IsLayerNumber(particleLayer, "SetBattlePetLayer")) return;
        for (TParticle* p : go->template GetComponentsInChildren<TParticle>())
            p->gameObject()->layer = particleLayer;
    }

    // A ready-made layer list for the hit tests.
    static constexpr std::array<std::string_view, 2> UI_BLOCK_LAYERS{"UI", "3DUI"};
    // The list every hit test clears and refills, top-most hit first.
    static std::vector<engine::Handle<engine::Graphic>>& uiRaycastResults();

    // The top-most UI graphic at the screen point (device pixels, y downward; a point off the
    // screen is tested at the nearest edge pixel) whose canvas lies on one of the layers; none
    // when nothing qualifies or the raycast fails (logged). The forms without a point use the
    // pointer's current position. Hits come from the last drawn frame.
    static engine::Graphic* GetTouchOnUI(std::span<const std::string_view> layerNames);
    static engine::Graphic* GetTouchOnUI(engine::Vector2 screenPosition,
                                         std::span<const std::string_view> layerNames);
    static bool IsTouchOnUI(std::span<const std::string_view> layerNames);
    static bool IsTouchOnUI(engine::Vector2 screenPosition, std::span<const std::string_view> layerNames);

    // A weighted random index: weight 0 (or less) is never picked while some weight is positive.
    // With no positive weight it answers the last index (-1 for no weights).
    static int HitRates(std::span<const float> weights);
    // The same over the keys in their natural order; the type's default for an empty map.
    template <class Map>
    requires requires {
        typename Map::key_type;
        typename Map::mapped_type;
    }
    static typename Map::key_type HitRates(const Map& weights) {
        std::vector<std::pair<typename Map::key_type, float>> sorted;
        for (const auto& [key, weight] : weights)
            sorted.emplace_back(key, static_cast<float>(weight));
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<float> list;
        for (const auto& entry : sorted)
            list.push_back(entry.second);
        int index = HitRates(list);
        return index < 0 ? typename Map::key_type{} : sorted[static_cast<size_t>(index)].first;
    }

    // The caller must not pass a ray parallel to the plane (the answer is then not finite).
    static engine::Vector3 RayPlaneIntersection(const Ray& ray, engine::Vector3 planePoint,
                                                engine::Vector3 planeNormal);
    // Our UI is drawn by its canvases with no separate camera: a world point goes to the screen
    // through its root canvas, and back onto the canvas plane, with the canvas's z.
    static engine::Vector3 WorldToUIPoint(engine::Canvas* canvas, engine::Vector3 worldPosition);
    static engine::Vector3 ScreenToUIPoint(engine::Canvas* canvas, engine::Vector3 screenPosition);

    // Display width: 2 for every character above U+00FE, 1 for any other. A character beyond
    // U+FFFF counts once; an ill-formed sequence counts as one replacement character.
    static int Get字符长度(std::string_view text);

    // Even-odd test; an empty polygon contains nothing.
    static bool IsInPolygon(engine::Vector2 point, std::span<const engine::Vector2> polygon);

    // Whether nothing solid of the mask's layers overlaps the sphere. Our scene has no physics:
    // the UI's touch targets (active graphics that take raycasts) stand in for colliders, each
    // by its world rectangle, on its object's layer; the sphere is taken in the x-y plane.
    static bool PointCanStand(engine::Vector3 position, float radius, unsigned layerMask);

    // The member of an enum with that name, for the enums that list their names (EnumNames.h).
    template <class E>
    static std::optional<E> Str2Enum(std::string_view text) {
        return game::Str2Enum<E>(text);
    }

private:
    // False, with an error logged, for a layer number outside 0..31.
    static bool IsLayerNumber(int layer, std::string_view where);
};

} // namespace game
