/*
 * Finds, builds, copies, measures and removes UI objects in the scene tree. FindChild walks
 * depth-first unless the name is a path, and AddModalBlocker relies on it to reuse a blocker. The
 * overlap test projects corners to the screen and compares axis-aligned boxes, while the world
 * bounds stay in world units. Nothing is stored here: what persists lives in the scene itself.
 */
#include "game/core/SceneObjectUtil.h"

#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

#include "game/core/GameUtil.h"
#include "game/core/ParticleManager.h"

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace game {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Each node is tested before its children, and the first hit is handed straight back up through
// the recursion, so later siblings are not visited. The const_cast lets callers holding a const
// root receive an object they can change.
GameObject* Search(const GameObject& node, std::string_view name) {
    if (node.name() == name) return const_cast<GameObject*>(&node);
    for (const auto& child : node.children())
        if (GameObject* hit = Search(*child, name)) return hit;
    return nullptr;
}

// Rotation is kept per object, so the world rotation is the sum along the chain.
float WorldRotation(const GameObject* go) {
    // A null object has no chain and yields 0, which lets CopyTransform pass the parent of a scene
    // root.
    float degrees = 0;
    for (; go; go = go->parent())
        degrees += go->transform()->localRotationZ;
    return degrees;
}

struct Box {
    Vector2 min, max;
};

// The screen box of the rect's corners; a rotated rect gets the box around all four.
Box ScreenBox(const RectTransform& rect) {
    Vector2 corners[4];
    rect.GetWorldCorners(corners);
    // The box starts inside out, so the first corner replaces both min and max. The comparison
    // comes after projection, so it does not matter that the y axis may flip on the way to the
    // screen.
    Box box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vector2 corner : corners) {
        Vector2 p = engine::UISystem::WorldToScreen(rect.gameObject(), corner);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

} // namespace

GameObject* SceneObjectUtil::FindChild(const GameObject* root, std::string_view objName) {
    if (!root) return nullptr;
    if (objName.find('/') != std::string_view::npos) return root->FindChild(objName);
    return Search(*root, objName);
}

RectTransform* SceneObjectUtil::FindChild(const RectTransform* parent, std::string_view objName) {
    if (!parent) return nullptr;
    GameObject* hit = FindChild(parent->gameObject(), objName);
    return hit ? hit->transform() : nullptr;
}

void SceneObjectUtil::DestroyObject(GameObject* obj, bool /*clearRes*/) {
    if (!obj) return;
    auto graphics = obj->GetComponentsInChildren<engine::Graphic>(true);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (auto* image = dynamic_cast<engine::Image*>(*it)) image->sprite = nullptr;
        (*it)->material = nullptr;
        (*it)->SetMaterialDirty();
    }
    // The particles are gathered by walking the subtree, so this has to happen before the object
    // is destroyed.
    TakeUIParticlesOffManager(obj);
    obj->SetActive(false);
    // Detached before destruction, so a search under the old parent no longer meets the object
    // even while its destruction is pending.
    obj->SetParent(nullptr);
    engine::Destroy(obj);
}

void SceneObjectUtil::TakeUIParticlesOffManager(GameObject* obj) {
    // The manager would otherwise keep playing (or later clear) an effect whose object is gone.
    const auto& live = ParticleManager::particleMap();
    for (UIParticleBase* particle : obj->GetComponentsInChildren<UIParticleBase>(true)) {
        auto it = live.find(particle->Id);
        // Only the manager's own entry: another live effect may carry the same id.
        if (it != live.end() && it->second.Get() == particle) particle->ClearFromManager();
    }
}

void SceneObjectUtil::CopyTransform(const GameObject* fromGo, GameObject* toGo) {
    // Copying an object onto itself is skipped along with the null cases.
    if (!fromGo || !toGo || fromGo == toGo) return;
    const RectTransform& from = *fromGo->transform();
    RectTransform& to = *toGo->transform();
    // The local position and the offsets follow from these fields, so copying the fields copies them.
    to.sizeDelta = from.sizeDelta;
    to.anchoredPosition = from.anchoredPosition;
    to.positionZ = from.positionZ;
    to.anchorMax = from.anchorMax;
    to.anchorMin = from.anchorMin;
    to.pivot = from.pivot;
    // The target's parent chain is subtracted so that the world rotations agree. If the source's
    // chain sums to 45 degrees and the target's parent's to 20, the local value becomes 25, and 20
    // + 25 gives 45 again. The scale below gets no such correction and is copied as the local
    // value.
    to.localRotationZ = WorldRotation(fromGo) - WorldRotation(toGo->parent());
    to.localScale = from.localScale;
}

GameObject* SceneObjectUtil::AddChildObject(GameObject* parent, float x, float y, float width, float height,
                                            std::string name) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    RectTransform* rect = go->transform();
    rect->localScale = {1, 1, 1};
    // A scene root has no parent rect to be placed in, so x, y, width and height are not used and
    // the object sits at the origin.
    if (!parent) {
        rect->SetLocalPosition({0, 0, 0});
        return go;
    }
    go->layer = parent->layer;
    // With both anchors on one point the rect does not stretch with its parent, so sizeDelta is
    // the plain width and height.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {width, height};
    rect->localRotationZ = 0;
    // Set after the anchors, because the local position follows from them: moving the anchors
    // later would change it.
    rect->SetLocalPosition({x, y, 0});
    return go;
}

void SceneObjectUtil::CheckEventSystem() {
    if (auto* es = FindSceneComponent<engine::EventSystem>("EventSystem")) {
        // Only the object is woken: a disabled component is the game's input switch, not ours to undo.
        if (!es->gameObject()->activeInHierarchy()) es->gameObject()->SetActive(true);
        return;
    }
    GameObject* go = GameObject::Create("EventSystem");
    go->AddComponent<engine::EventSystem>();
}

engine::Canvas* SceneObjectUtil::CheckRootCanvasAndEventSystem() {
    CheckEventSystem();
    if (auto* canvas = FindSceneComponent<engine::Canvas>("Canvas")) {
        // A canvas that was found keeps its own scaler settings; the ones below apply only to a
        // canvas created here.
        if (!canvas->isActiveAndEnabled()) canvas->gameObject()->SetActive(true);
        return canvas;
    }
    GameObject* go = GameObject::Create("Canvas");
    go->layer = GameUtil::NameToLayer("UI");
    auto* canvas = go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // Expanding keeps the whole reference area on screen: match the side that needs the smaller scale.
    const engine::Screen& screen = engine::Screen::Get();
    // This compares width / 1280 with height / 720, cross-multiplied to stay clear of integer
    // division. A 1280 by 960 screen has scales 1 and 1.33, so width is tighter and the match is
    // 0; a 2400 by 1080 screen has 1.875 and 1.5, so height decides and the match is 1.
    bool widthTighter =
        screen.width * scaler->referenceResolution.y <= screen.height * scaler->referenceResolution.x;
    scaler->matchWidthOrHeight = widthTighter ? 0.f : 1.f;
    return canvas;
}

GameObject* SceneObjectUtil::GetChildAtIndex(const GameObject* parent, int index) {
    return parent ? parent->GetChild(index) : nullptr;
}

bool SceneObjectUtil::CheckScreenOverlap(const RectTransform* elem, const RectTransform* viewport,
                                         bool fullInside) {
    if (!elem) return false;
    Box frame;
    if (viewport) {
        frame = ScreenBox(*viewport);
    } else {
        const engine::Screen& screen = engine::Screen::Get();
        frame = {{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
    }
    // On a 1280 by 720 screen the frame becomes (1, 1) to (1279, 719), so an element whose right
    // edge reaches only x = 0.5 counts as outside.
    frame.min += Vector2{1, 1};
    frame.max -= Vector2{1, 1};
    Box e = ScreenBox(*elem);
    // Boxes that merely touch the shrunk frame still overlap, since the comparisons are strict. A
    // rotated element is judged by its enclosing box, so an empty corner of that box is enough to
    // count.
    if (frame.max.x < e.min.x || frame.max.y < e.min.y || e.max.x < frame.min.x || e.max.y < frame.min.y)
        return false;
    if (!fullInside) return true;
    // Strict here as well: an element filling the whole screen overlaps but is not fully inside.
    return frame.min.x < e.min.x && frame.min.y < e.min.y && e.max.x < frame.max.x && e.max.y < frame.max.y;
}

Vector2 SceneObjectUtil::WorldToCanvasPosition(engine::Canvas* canvas, engine::Vector3 position) {
    if (!canvas) throw engine::MissingObjectError("WorldToCanvasPosition on no canvas");
    const engine::Screen& screen = engine::Screen::Get();
    Vector2 px = engine::UISystem::WorldToScreen(canvas->gameObject(), position.xy());
    // Viewport units run from the bottom left; screen pixels from the top left.
    Vector2 viewport{px.x / static_cast<float>(screen.width), 1.f - px.y / static_cast<float>(screen.height)};
    const RectTransform& rect = *canvas->transform();
    engine::Rect r = rect.rect();
    // The viewport fraction is scaled to the canvas size, then shifted so that the pivot is zero.
    // On a 2560 by 1440 screen with a 1280 by 720 canvas and a centred pivot, pixel (1920, 360) is
    // viewport (0.75, 0.75) and yields (320, 180).
    return {viewport.x * r.width - r.width * rect.pivot.x, viewport.y * r.height - r.height * rect.pivot.y};
}

engine::Rect SceneObjectUtil::GetTransformWorldBounds(const RectTransform* transform) {
    if (!transform) throw engine::MissingObjectError("GetTransformWorldBounds on no transform");
    engine::Vector3 at = transform->position();
    Box box{at.xy(), at.xy()};
    bool first = true;
    for (engine::Graphic* g : transform->gameObject()->GetComponentsInChildren<engine::Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        Vector2 corners[4];
        g->transform()->GetWorldCorners(corners);
        for (Vector2 c : corners) {
            // The first corner replaces the fallback box; otherwise the transform's own position
            // would stretch the result even when it lies outside the graphics.
            if (first) {
                box = {c, c};
                first = false;
            }
            box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
            box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
        }
    }
    // Turns the two corners into origin and size: (10, 20) to (110, 70) becomes x 10, y 20, width
    // 100, height 50.
    return {box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
}

engine::Image* SceneObjectUtil::AddModalBlocker(engine::GameObject* parent, std::function<void()> onClick,
                                                float alpha) {
    if (!parent) throw engine::MissingObjectError("AddModalBlocker: no parent");
    // Only a child of that name counts: any other image under the parent is not a blocker.
    if (auto* existing = FindChild(parent, "ModalBlocker"))
        if (auto* found = existing->GetComponent<engine::Image>()) return found;
    // Reached only when no blocker could be reused, so alpha and onClick take effect only at
    // creation.
    auto* go = engine::GameObject::Create("ModalBlocker", parent);
    go->transform()->FillParent();
    go->transform()->localScale = {1, 1, 1};
    auto* image = go->AddComponent<engine::Image>();
    image->color = {0, 0, 0, alpha};
    // The engine's event trigger stands in for the game's touch listener, which lives a layer above.
    auto* trigger = go->AddComponent<engine::EventTrigger>();
    // The listener holds its own copy of onClick, which therefore outlives this call. An empty
    // function is not registered, because calling it would throw.
    if (onClick)
        trigger->AddListener(engine::EventTriggerType::PointerClick,
                             [onClick](engine::PointerEventData&) { onClick(); });
    return image;
}

} // namespace game
