/*
 * Runs actions later and answers questions about the scene. Delayed and next-frame calls go
 * through two local helpers that start a routine on a given component, or on the updater's when
 * the caller names none, and the returned handle can cancel the run. Hit tests refill one list
 * shared through the runtime and then filter it by the layer of each hit's canvas. Layer names
 * become numbers or mask bits before use, and the geometry helpers work on plain values, except
 * the last, which searches the whole scene.
 */
#include "game/core/GameUtil.h"

#include "game/core/StringEx.h"
#include "game/core/Updater.h"

#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

#include <exception>
#include <string>

namespace game {

using engine::Routine;
using engine::Task;

namespace {

engine::Component* Proxy() {
    return Updater::Instance().proxy.Get();
}

// The delay is checked before the target: with a delay of 0 the action runs even for a null
// target, while with a delay of 1 a null target drops the action and gives an empty handle.
Routine Delayed(engine::Component* target, float delay, GameUtil::Action action, bool realTime) {
    if (delay <= 0) {
        if (action) action();
        return {};
    }
    if (!target) return {};
    return target->StartRoutine([delay, realTime, action = std::move(action)]() -> Task<void> {
        // The real-time wait counts in milliseconds and the scaled one in seconds, so a delay of
        // 1.5 becomes 1500 here and stays 1.5 below.
        if (realTime)
            co_await engine::Delay(delay * 1000.0);
        else
            co_await engine::WaitSeconds(delay);
        if (action) action();
    });
}

// Follows the same order as Delayed: a count of 0 or less runs the action at once, whatever the
// target, and only a positive count needs a live component.
Routine Frames(engine::Component* target, int frames, GameUtil::Action action) {
    if (frames <= 0) {
        if (action) action();
        return {};
    }
    if (!target) return {};
    return target->StartRoutine([frames, action = std::move(action)]() -> Task<void> {
        for (int i = 0; i < frames; ++i)
            co_await engine::NextFrame();
        if (action) action();
    });
}

} // namespace

Routine GameUtil::RunAsync(std::function<Task<void>()> routine) {
    return Proxy()->StartRoutine(std::move(routine));
}

Routine GameUtil::RunDelay(float delay, Action action) {
    return Delayed(Proxy(), delay, std::move(action), false);
}
Routine GameUtil::RunDelay(engine::Component* target, float delay, Action action) {
    return Delayed(target, delay, std::move(action), false);
}
// An action that is due at once runs before the list grows, and its empty handle is added all the
// same, so each call adds one entry.
void GameUtil::RunDelayEx(float delay, Action action, std::vector<Routine>& list) {
    list.push_back(RunDelay(delay, std::move(action)));
}
void GameUtil::RunDelayEx(engine::Component* target, float delay, Action action, std::vector<Routine>& list) {
    list.push_back(RunDelay(target, delay, std::move(action)));
}
Routine GameUtil::RunDelayIgnoreTimeScale(float delay, Action action) {
    return Delayed(Proxy(), delay, std::move(action), true);
}
Routine GameUtil::RunDelayIgnoreTimeScale(engine::Component* target, float delay, Action action) {
    return Delayed(target, delay, std::move(action), true);
}
Routine GameUtil::RunNextFrame(int frames, Action action) {
    return Frames(Proxy(), frames, std::move(action));
}
Routine GameUtil::RunNextFrame(engine::Component* target, int frames, Action action) {
    return Frames(target, frames, std::move(action));
}
void GameUtil::CancelRunDelay(const Routine& run) {
    engine::Component::StopRoutine(run);
}
void GameUtil::RunInMainThread(Action action) {
    engine::Runtime::Current().mainThreadQueue().Post(std::move(action));
}

// ---- Scene helpers ----

namespace {

struct SceneHelperState {
    std::vector<engine::Handle<engine::Graphic>> uiRaycastResults;
};

// Sets the object first and then descends through its direct children, so the whole subtree ends
// up on one layer, whatever layers its parts had before.
void SetLayerTree(engine::GameObject& go, int layer) {
    go.layer = layer;
    for (auto& child : go.children())
        SetLayerTree(*child, layer);
}

// Multiplies and adds in double, so that large coordinates lose less precision when the caller
// subtracts two of these products.
double Dot(engine::Vector3 a, engine::Vector3 b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

} // namespace

void GameUtil::SetActiveEx(engine::GameObject* go, bool active) {
    if (!go) throw engine::MissingObjectError("SetActiveEx on no object");
    // Compares the object's own flag, not its effective state: an object switched on under an
    // inactive parent already counts as active and is left alone.
    if (go->activeSelf() != active) go->SetActive(active);
}
void GameUtil::SetActiveEx(const engine::Component* component, bool active) {
    if (!component) throw engine::MissingObjectError("SetActiveEx on no component");
    SetActiveEx(component->gameObject(), active);
}
void GameUtil::SetActiveEx(const engine::Handle<engine::GameObject>& go, bool active) {
    SetActiveEx(&*go, active);
}

void GameUtil::DestroySceneObject(engine::GameObject* go) {
    engine::Destroy(go);
}
void GameUtil::DestroySceneObject(const engine::Component* component) {
    if (component) engine::Destroy(component->gameObject());
}
void GameUtil::DestroySceneObject(const engine::Handle<engine::GameObject>& go) {
    engine::Destroy(go.Get());
}

engine::GameObject* GameUtil::InstantiateAndActive(engine::GameObject* original, engine::GameObject* parent,
                                                   bool worldPositionStays) {
    engine::GameObject* copy = engine::Instantiate(original, parent, worldPositionStays);
    // A template is often kept inactive and its copy starts the same way, so the copy is switched
    // on here; the template itself is not touched.
    if (copy) SetActiveEx(copy, true);
    return copy;
}

int GameUtil::NameToLayer(std::string_view layerName) {
    return engine::LayerByName(layerName).value_or(-1);
}

// Layers 5 and 8 give 0x120, and a name listed twice sets the same bit again. An empty list gives
// 0, which matches no layer.
unsigned GameUtil::GetMask(std::span<const std::string_view> layerNames) {
    unsigned mask = 0;
    for (std::string_view name : layerNames)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

bool GameUtil::IsLayerNumber(int layer, std::string_view where) {
    if (layer >= 0 && layer <= 31) return true;
    engine::LogError(std::string(where) + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

void GameUtil::SetLayer(engine::GameObject* go, std::string_view layerName) {
    if (!go) throw engine::MissingObjectError("SetLayer on no object");
    int layer = NameToLayer(layerName);
    // The name is resolved before any object changes, so an unknown one leaves the tree as it was.
    if (layer < 0) {
        engine::LogError("SetLayer: no layer named \"" + std::string(layerName) + "\"");
        return;
    }
    SetLayerTree(*go, layer);
}

void GameUtil::SetLayer(engine::GameObject* go, int layer) {
    if (!go) throw engine::MissingObjectError("SetLayer on no object");
    if (IsLayerNumber(layer, "SetLayer")) SetLayerTree(*go, layer);
}

// The list belongs to the runtime and is reused, so a caller that needs the hits beyond the next
// hit test must copy them. It holds handles, not raw pointers, because a graphic may be destroyed
// while it is still listed.
std::vector<engine::Handle<engine::Graphic>>& GameUtil::uiRaycastResults() {
    return engine::Runtime::Current().Singleton<SceneHelperState>().uiRaycastResults;
}

engine::Graphic* GameUtil::GetTouchOnUI(std::span<const std::string_view> layerNames) {
    return GetTouchOnUI(engine::Input::Get().lastPointer, layerNames);
}

engine::Graphic* GameUtil::GetTouchOnUI(engine::Vector2 screenPosition,
                                        std::span<const std::string_view> layerNames) {
    const engine::Screen& screen = engine::Screen::Get();
    // On a screen 1080 wide, x = 1080 is tested at 1079. The inner max keeps the upper bound from
    // falling below 0, since std::clamp needs ordered bounds.
    engine::Vector2 point{
        std::clamp(screenPosition.x, 0.f, static_cast<float>(std::max(0, screen.width - 1))),
        std::clamp(screenPosition.y, 0.f, static_cast<float>(std::max(0, screen.height - 1)))};
    auto& results = uiRaycastResults();
    // Cleared before the raycast, so a failure leaves an empty list and not the hits of an earlier
    // touch.
    results.clear();
    try {
        for (engine::Graphic* hit : engine::UISystem::Get().Raycast(point))
            results.emplace_back(hit);
    } catch (const std::exception& e) {
        engine::LogError(std::string("GetTouchOnUI: the UI raycast failed: ") + e.what());
        return nullptr;
    }
    unsigned mask = GetMask(layerNames);
    for (const auto& result : results) {
        engine::Graphic* graphic = result.Get();
        if (!graphic) continue;
        // The layer that counts is that of the graphic's canvas object, not of the graphic itself.
        // A hit on another layer is passed over and does not block the ones beneath it.
        engine::Canvas* canvas = graphic->canvas();
        if (!canvas) continue;
        int layer = canvas->gameObject()->layer;
        // The range check must come before the shift, as shifting a 32-bit value by a negative
        // count or by 32 or more is undefined.
        if (layer >= 0 && layer <= 31 && (mask & (1u << layer))) return graphic;
    }
    return nullptr;
}

bool GameUtil::IsTouchOnUI(std::span<const std::string_view> layerNames) {
    return GetTouchOnUI(layerNames) != nullptr;
}
bool GameUtil::IsTouchOnUI(engine::Vector2 screenPosition, std::span<const std::string_view> layerNames) {
    return GetTouchOnUI(screenPosition, layerNames) != nullptr;
}

// Scales a random value to the total and walks the running sum until it passes that target. With
// weights 1, 3, 0 and a random value of 0.5 the target is 2; the sums are 1 and then 4, so index 1
// wins.
int GameUtil::HitRates(std::span<const float> weights) {
    double total = 0;
    for (float w : weights)
        total += w;
    double target = total * engine::Random::Get().Value();
    double sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // The comparison is strict so that a leading weight of 0 cannot win when the target is
        // exactly 0.
        if (target < sum) return static_cast<int>(i);
    }
    // Reached only through rounding at the top end, or with no positive weight: never fall back
    // on a weight that could not have won.
    for (size_t i = weights.size(); i-- > 0;)
        if (weights[i] > 0) return static_cast<int>(i);
    // The size is cast before 1 is subtracted, so an empty list gives -1 without unsigned
    // wraparound.
    return static_cast<int>(weights.size()) - 1;
}

// Solves for the distance along the ray in units of its direction, which need not have length 1.
// From (0, 10, 0) along (0, -2, 0) to the plane y = 0, t is -10 / -2 = 5 and the answer is the
// origin. A plane behind the ray gives a negative t and still yields a point.
engine::Vector3 GameUtil::RayPlaneIntersection(const Ray& ray, engine::Vector3 planePoint,
                                               engine::Vector3 planeNormal) {
    double t =
        (Dot(planeNormal, planePoint) - Dot(planeNormal, ray.origin)) / Dot(planeNormal, ray.direction);
    return ray.origin + ray.direction * static_cast<float>(t);
}

engine::Vector3 GameUtil::WorldToUIPoint(engine::Canvas* canvas, engine::Vector3 worldPosition) {
    if (!canvas) throw engine::MissingObjectError("WorldToUIPoint on no canvas");
    // Only x and y take part in the projection; the world z is dropped, and the result takes its z
    // from the canvas.
    engine::Vector2 screen = engine::UISystem::WorldToScreen(canvas->gameObject(), worldPosition.xy());
    return ScreenToUIPoint(canvas, {screen.x, screen.y, 0});
}

engine::Vector3 GameUtil::ScreenToUIPoint(engine::Canvas* canvas, engine::Vector3 screenPosition) {
    if (!canvas) throw engine::MissingObjectError("ScreenToUIPoint on no canvas");
    // The conversion runs through the root canvas, so a nested canvas gets the same x and y as its
    // root, while z comes from the canvas passed in.
    engine::Canvas* root = canvas->rootCanvas();
    engine::Vector2 local = engine::UISystem::ScreenToCanvas(root, screenPosition.xy());
    engine::Vector2 world = root->transform()->TransformPoint(local);
    return {world.x, world.y, canvas->transform()->positionZ};
}

int GameUtil::Get字符长度(std::string_view text) {
    std::u16string units = StringEx::ToUtf16(text);
    int width = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t u = units[i];
        // A surrogate pair is one character.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            ++i;
        // For a pair, u still holds the high surrogate, which is above 0xFE, so the character adds
        // 2 once. The text "a中" measures 1 + 2 = 3.
        width += u > 0xFE ? 2 : 1;
    }
    return width;
}

// Counts the edges crossed by a horizontal line running from the point towards larger x; an odd
// count means inside. For the square (0,0), (2,0), (2,2), (0,2) and the point (1,1), only the edge
// at x = 2 is crossed, so the answer is true.
bool GameUtil::IsInPolygon(engine::Vector2 point, std::span<const engine::Vector2> polygon) {
    bool inside = false;
    const size_t n = polygon.size();
    // j starts at the last vertex so that the closing edge is tested too. With no vertices n - 1
    // wraps around, but the loop never runs and j is not used.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const engine::Vector2 a = polygon[i], b = polygon[j];
        float e = (point.y - a.y) * (b.x - a.x);
        float f = (point.x - a.x) * (b.y - a.y);
        // Each edge includes its lower end and excludes its upper one, so a vertex shared by two
        // edges is not counted twice on the way up or down, and horizontal edges never count. The
        // sign of the comparison flips with the edge's direction.
        if (point.y < b.y) {
            if (point.y >= a.y && e > f) inside = !inside;
        } else if (point.y < a.y && e < f) {
            inside = !inside;
        }
    }
    return inside;
}

bool GameUtil::PointCanStand(engine::Vector3 position, float radius, unsigned layerMask) {
    // A negative radius is treated as 0, which tests the bare point; otherwise squaring it below
    // would turn it into a positive reach.
    const double r = std::max(0.f, radius);
    for (const auto& root : engine::Runtime::Current().roots()) {
        for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>()) {
            int layer = g->gameObject()->layer;
            if (!g->raycastTarget || !g->isActiveAndEnabled() || g->IsDestroyPending()) continue;
            if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
            engine::Vector2 corners[4];
            g->transform()->GetWorldCorners(corners);
            // Takes the upright bounds of the four corners, so a rotated graphic blocks the full
            // box around it, including corners it does not cover.
            float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
            for (auto c : corners) {
                minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
            }
            // Distance from the centre to the nearest point of the rectangle.
            double dx = std::max({0.0, double(minX) - position.x, double(position.x) - maxX});
            double dy = std::max({0.0, double(minY) - position.y, double(position.y) - maxY});
            // Touching counts as overlap: for a rectangle from (0,0) to (10,10), the point (13,14)
            // has dx 3 and dy 4, and 9 + 16 = 25 blocks a radius of 5. A centre inside the
            // rectangle has distance 0 and is blocked at any radius.
            if (dx * dx + dy * dy <= r * r) return false;
        }
    }
    return true;
}

} // namespace game
