#pragma once
// A scroll view: dragging moves the content inside the viewport; on release the content keeps
// its speed and slows down (inertia), and content pulled past an edge springs back (elastic) or
// stops there (clamped). Movement runs in LateUpdate on unscaled frame time.

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/Event.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Handle<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the speed left after one second
    float scrollSensitivity = 1;
    Handle<RectTransform> viewport; // none: this object's own rectangle
    // Content units (of its parent) per second.
    Vector2 velocity;
    // Raised with normalizedPosition() whenever the content or the view moved or resized.
    Event<Vector2> onValueChanged;

    void Fields(FieldVisitor& v) override;

    RectTransform* viewRect() const;
    bool dragging() const { return dragging_; }

    // 0..1 per axis: x 0 shows the content's left edge, y 1 its top edge.
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedAxis(0); }
    float verticalNormalizedPosition() const { return NormalizedAxis(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    void StopMovement() { velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // scrollDelta.y > 0 (wheel up) brings the content's upper part into view.
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    bool IsActive() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move (view units) to close the gaps at the edges after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    // Content parent units per view unit, per axis.
    Vector2 ParentUnitsPerViewUnit() const;
    Vector2 ViewToParent(Vector2 d) const { return d.Scale(ParentUnitsPerViewUnit()); }
    Vector2 ParentToView(Vector2 d) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedAxis(int axis) const;
    void SetNormalizedAxis(float value, int axis);
    void UpdatePrevData();

    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Bounds prevViewBounds_, prevContentBounds_;
    bool hasPrev_ = false;
};

} // namespace engine
