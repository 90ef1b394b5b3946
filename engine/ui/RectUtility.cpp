/*
 * Converts between screen pixels and a rectangle's own space, passing through the root canvas and
 * world space on the way in.
 */
#include "engine/ui/RectUtility.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

Canvas* RootCanvasOf(const GameObject* go) {
    Canvas* c = go ? go->GetComponentInParent<Canvas>(true) : nullptr;
    return c ? c->rootCanvas() : nullptr;
}

bool ScreenPointToLocalPoint(const RectTransform* rect, Vector2 screenPx, Vector2& local) {
    Canvas* root = RootCanvasOf(rect->gameObject());
    if (!root) return false;
    Vector2 world = root->transform()->TransformPoint(UISystem::ScreenToCanvas(root, screenPx));
    local = rect->InverseTransformPoint(world);
    return true;
}

bool RectContainsScreenPoint(const RectTransform* rect, Vector2 screenPx) {
    Vector2 local;
    // Without a canvas the first test fails and `local` is not read.
    return ScreenPointToLocalPoint(rect, screenPx, local) && rect->rect().Contains(local);
}

Rect ScreenRectOf(const RectTransform* rect) {
    Vector2 corners[4];
    rect->GetWorldCorners(corners);
    // The start values lie far outside, so the first corner replaces both. All four corners are
    // needed because a rotated rectangle can have its extremes at any of them.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 c : corners) {
        Vector2 p = UISystem::WorldToScreen(rect->gameObject(), c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace engine
