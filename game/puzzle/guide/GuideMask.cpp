/*
 * Draws a dim layer with a rectangular hole and decides which touches it catches. LateUpdate
 * measures the target together with its children in the mask's space and requests a new mesh only
 * when the bounds changed; OnPopulateMesh builds the bands from those stored bounds. The touch
 * test does not use them: it reads the target's own rectangle in world space, without children, so
 * the visible hole can be larger than the area that lets touches through.
 */
#include "game/puzzle/guide/GuideMask.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <limits>

namespace game {

void GuideMask::Fields(engine::FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("TargetItem", TargetItem);
    v.Field("IsRaycast", IsRaycast);
}

bool GuideMask::HasActiveTarget() const {
    return TargetItem && TargetItem->gameObject()->activeInHierarchy();
}

void GuideMask::LateUpdate() {
    TrackTarget();
}

void GuideMask::TrackTarget() {
    engine::Vector2 lo{}, hi{};
    if (HasActiveTarget()) {
        // Starting from inverted infinities makes the first corner set both bounds, whatever its
        // sign.
        constexpr float inf = std::numeric_limits<float>::infinity();
        lo = {inf, inf};
        hi = {-inf, -inf};
        auto* self = transform();
        for (auto* rect : TargetItem->gameObject()->GetComponentsInChildren<engine::RectTransform>()) {
            engine::Vector2 corners[4];
            rect->GetWorldCorners(corners);
            for (auto world : corners) {
                engine::Vector2 p = self->InverseTransformPoint(world);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
    }
    if (lo == targetMin && hi == targetMax) return;
    targetMin = lo;
    targetMax = hi;
    SetVerticesDirty();
}

void GuideMask::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    const engine::Rect r = transform()->rect();
    const float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
    // The hole, kept inside the layer so the bands never overlap.
    const float x0 = std::clamp(targetMin.x, left, right), x1 = std::clamp(targetMax.x, x0, right);
    // The upper edge is clamped from the lower one, so a hole outside the layer collapses instead
    // of turning inside out: with a layer from -500 to 500, a target from 600 to 700 gives 500 and
    // 500.
    const float y0 = std::clamp(targetMin.y, bottom, top), y1 = std::clamp(targetMax.y, y0, top);
    const engine::Color32 c = engine::Color32::From(color);
    // Four axis-aligned bands around the hole: a fan of slanted triangles would leave hairline
    // seams along its diagonals.
    auto band = [&](float l, float b, float rt, float t) {
        if (rt <= l || t <= b) return;
        const engine::UIVertex q[4] = {{{l, t, 0}, c, {0, 0}, {}},
                                       {{rt, t, 0}, c, {0, 0}, {}},
                                       {{rt, b, 0}, c, {0, 0}, {}},
                                       {{l, b, 0}, c, {0, 0}, {}}};
        vh.AddQuad(q);
    };
    // The top and bottom bands span the full width and the side bands only the hole's height, so
    // no corner is painted twice. With no target the hole is a point, the side bands have no
    // height and are dropped, and the other two cover the layer.
    band(left, y1, right, top);
    band(left, bottom, right, y0);
    band(left, y0, x0, y1);
    band(x1, y0, right, y1);
}

bool GuideMask::IsRaycastLocationValid(engine::Vector2 worldPoint) const {
    // True means the mask catches the touch, false lets it through to what lies below.
    if (!IsRaycast || !HasActiveTarget()) return true;
    engine::Vector2 corners[4];
    TargetItem->GetWorldCorners(corners);
    // The extremes are taken over all four corners, because in a rotated or mirrored target corner
    // 0 need not be the smallest.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (auto p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const bool inside = worldPoint.x >= x0 && worldPoint.x <= x1 && worldPoint.y >= y0 && worldPoint.y <= y1;
    return !inside;
}

} // namespace game
