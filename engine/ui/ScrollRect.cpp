/*
 * Moves a content rectangle inside a view by drag, wheel, inertia and spring, holding it to the
 * view's edges as movementType asks. Bounds and offsets are worked out in view space, while
 * anchoredPosition is in units of the content's parent, so values are converted between the two at
 * each step. The drag and wheel handlers move the content at once; LateUpdate then springs it back
 * or lets it glide. It also measures drag speed against the state kept by UpdatePrevData and
 * raises onValueChanged when content or view differs from that state.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/RectUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Past an edge the content follows the finger less and less: the pull grows ever slower
// towards one view length.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // A stretch of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    float pulled = (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
    return overStretch < 0 ? -pulled : pulled;
}

// A critically damped spring towards `target`, reaching it in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps the division below finite when the time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame does
    // not make the spring swing wider.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) { // overshot: stop at the target
        out = target;
        speed = 0;
    }
    return out;
}

} // namespace

void ScrollRect::Fields(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Enum("movementType", movementType, {"Unrestricted", "Elastic", "Clamped"});
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
    v.Field("scrollSensitivity", scrollSensitivity);
    v.Field("viewport", viewport);
}

RectTransform* ScrollRect::viewRect() const {
    RectTransform* v = viewport.Get();
    return v ? v : transform();
}

bool ScrollRect::IsActive() const {
    return isActiveAndEnabled() && content.IsAlive();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect r = viewRect()->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    RectTransform* view = viewRect();
    Vector2 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (Vector2 w : corners) {
        // Taking all corners into view space accounts for the content's scale and rotation.
        Vector2 p = view->InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, growing away from its pivot, so that a
    // short list rests against its top (or whichever side its pivot is on).
    Vector2 size = hi - lo, center = (lo + hi) * 0.5f;
    Vector2 viewSize = ViewBounds().size();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(viewSize, axis) - At(size, axis);
        if (excess > 0) {
            // For a view 100 tall, content 40 tall and pivot.y 1, the excess is 60 and the centre
            // drops by 30: the top edge stays where it was and the bottom moves down by 60.
            At(center, axis) -= excess * (At(c->pivot, axis) - 0.5f);
            At(size, axis) = At(viewSize, axis);
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

// The correction, in view units, that closes a gap at the view's edge after the content moves by
// `delta`. A view of 0..100 and content of 10..210 give -10. ContentBounds is at least view-sized,
// so an axis can have a gap on one side only.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), c = ContentBounds();
    Vector2 min = c.min + delta, max = c.max + delta;
    if (horizontal) {
        if (min.x > view.min.x)
            offset.x = view.min.x - min.x;
        else if (max.x < view.max.x)
            offset.x = view.max.x - max.x;
    }
    if (vertical) {
        if (max.y < view.max.y)
            offset.y = view.max.y - max.y;
        else if (min.y > view.min.y)
            offset.y = view.min.y - min.y;
    }
    return offset;
}

// Only the lengths of the matrix axes are used, so this carries scale and no rotation: a parent at
// half the view's scale gives 2. A zero length becomes 1 because ParentToView divides by the
// result.
Vector2 ScrollRect::ParentUnitsPerViewUnit() const {
    RectTransform* c = content.Get();
    GameObject* parent = c ? c->gameObject()->parent() : nullptr;
    if (!parent) return {1, 1};
    Affine2D m = parent->transform()->WorldMatrix().Inverse() * viewRect()->WorldMatrix();
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    return {sx > 0 ? sx : 1, sy > 0 ? sy : 1};
}

Vector2 ScrollRect::ParentToView(Vector2 d) const {
    Vector2 k = ParentUnitsPerViewUnit();
    return {d.x / k.x, d.y / k.y};
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    // An axis that does not scroll keeps its position, whatever the caller worked out for it.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

float ScrollRect::NormalizedAxis(int axis) const {
    if (!content) return 0;
    Bounds view = ViewBounds(), c = ContentBounds();
    float hidden = At(c.size(), axis) - At(view.size(), axis);
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    // Otherwise a view of 0..100 over content of -50..150 has 100 hidden and gives 50 / 100 = 0.5.
    if (hidden <= 1e-4f) return At(view.min, axis) > At(c.min, axis) ? 1.f : 0.f;
    return (At(view.min, axis) - At(c.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    Bounds view = ViewBounds(), bounds = ContentBounds();
    float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    // The reverse of NormalizedAxis: 0.5 with 100 hidden puts the content's min edge 50 before the
    // view's.
    float wantMin = At(view.min, axis) - value * hidden;
    Vector2 viewDelta;
    At(viewDelta, axis) = wantMin - At(bounds.min, axis);
    float delta = At(ViewToParent(viewDelta), axis);
    // Asking for the position already held leaves the velocity alone, so a glide goes on.
    if (std::abs(delta) > 0.01f) {
        At(c->anchoredPosition, axis) += delta;
        At(velocity, axis) = 0;
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    velocity = {}; // a finger on the list stops it
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive()) return;
    pointerStartLocalCursor_ = {};
    if (!ScreenPointToLocalPoint(viewRect(), eventData.position, pointerStartLocalCursor_)) return;
    // OnDrag works from this start instead of adding up steps, so edge corrections do not pile up
    // during a drag.
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerButton::Left || !IsActive()) return;
    Vector2 cursor;
    if (!ScreenPointToLocalPoint(viewRect(), eventData.position, cursor)) return;
    RectTransform* c = content.Get();
    Vector2 position = contentStartPosition_ + ViewToParent(cursor - pointerStartLocalCursor_);
    // Keep the content at the edges, then (elastic) let it stretch past them a little.
    Vector2 offsetView = CalculateOffset(ParentToView(position - c->anchoredPosition));
    position += ViewToParent(offsetView);
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = ViewBounds().size();
        Vector2 rubber{offsetView.x != 0 ? RubberDelta(offsetView.x, viewSize.x) : 0,
                       offsetView.y != 0 ? RubberDelta(offsetView.y, viewSize.y) : 0};
        // The full correction was added above; taking the rubber part back leaves the content just
        // that far past the edge.
        position -= ViewToParent(rubber);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive()) return;
    Vector2 delta = eventData.scrollDelta;
    // The flip comes first, so a y that takes over x below is used as it is, while an x that takes
    // over y still needs its sign changed.
    delta.y = -delta.y;
    // A list scrolling one way takes either wheel axis.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = -delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition + ViewToParent(delta * scrollSensitivity);
    // Elastic content may pass the edge here, and LateUpdate brings it back.
    if (movementType == MovementType::Clamped)
        position += ViewToParent(CalculateOffset(ParentToView(position - content->anchoredPosition)));
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    // Left set, these would carry the old drag or glide on after the next enable.
    dragging_ = false;
    velocity = {};
}

void ScrollRect::UpdatePrevData() {
    RectTransform* c = content.Get();
    if (!c) {
        hasPrev_ = false;
        return;
    }
    prevPosition_ = c->anchoredPosition;
    prevViewBounds_ = ViewBounds();
    prevContentBounds_ = ContentBounds();
    hasPrev_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!hasPrev_) UpdatePrevData();
    // Unscaled time keeps the list moving while game time is slowed or paused.
    float dt = Runtime::Current().time().unscaledDeltaTime;
    // Measuring the drag speed divides by dt, so a zero step skips all motion but still checks for
    // changes.
    if (dt > 0) {
        Vector2 offset = ViewToParent(CalculateOffset({}));
        if (!dragging_ && (!(offset == Vector2{}) || !(velocity == Vector2{}))) {
            Vector2 position = c->anchoredPosition;
            for (int axis = 0; axis < 2; ++axis) {
                float& speed = At(velocity, axis);
                // Past an edge the spring replaces inertia on that axis. It starts from the
                // current speed, so a fast glide runs on a little before it turns back.
                if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                    float& p = At(position, axis);
                    p = SmoothDamp(p, p + At(offset, axis), speed, elasticity, dt);
                    if (std::abs(speed) < 1) speed = 0;
                } else if (inertia) {
                    // The rate is the share of speed left after one second, which makes the
                    // slowdown independent of frame rate: 0.1 over half a second leaves about
                    // 0.32. Below 1 the speed is cut to 0, or it would fade without ever ending.
                    speed *= std::pow(decelerationRate, dt);
                    if (std::abs(speed) < 1) speed = 0;
                    At(position, axis) += speed * dt;
                } else {
                    speed = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                Vector2 fix = CalculateOffset(ParentToView(position - c->anchoredPosition));
                position += ViewToParent(fix);
                // Reaching an edge ends the glide on that axis; otherwise the speed would go on
                // pushing against it.
                if (fix.x != 0) velocity.x = 0;
                if (fix.y != 0) velocity.y = 0;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // prevPosition_ still holds the earlier position here, because UpdatePrevData runs
            // further down.
            Vector2 measured = (c->anchoredPosition - prevPosition_) / dt;
            // Blending evens out jumpy input: a 0.02 s frame moves a fifth of the way to the
            // measured speed, and from 0.1 s on it is taken whole. The result is the glide speed
            // at release.
            velocity = Vector2::Lerp(velocity, measured, std::min(1.f, dt * 10));
        }
    }
    if (!(c->anchoredPosition == prevPosition_) || !(ViewBounds() == prevViewBounds_) ||
        !(ContentBounds() == prevContentBounds_)) {
        // Stored before the handlers run, so content moved by a handler is noticed in the next
        // LateUpdate.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    }
}

} // namespace engine
