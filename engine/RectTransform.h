#pragma once
// The transform of every scene object, with the rect fields of the UI: anchors, pivot, size
// delta and anchored position relative to the parent's rect.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};
    float positionZ = 0;
    Vector3 localScale{1, 1, 1};
    float localRotationZ = 0; // degrees, counter-clockwise
    // Degrees about the vertical axis. The UI is flat, so the turn shows as the width folding:
    // the drawn x scale is localScale.x times its cosine, and localScale itself is left alone.
    float localRotationY = 0;

    void Fields(FieldVisitor& v) override;

    // The rect in local space (relative to this object's pivot).
    Rect rect() const;
    // The parent's rect (zero for a root).
    Rect ParentRect() const;

    // Position of the pivot relative to the parent's pivot.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector2 TransformPoint(Vector2 local) const { return WorldMatrix().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldMatrix().Inverse().Apply(world); }
    // Corners of the rect in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 out[4]) const;
    float lossyScaleX() const;

    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Stretch to fill the parent.
    void FillParent();

private:
    // The same, given the parent's rect: a walk down from the root computes each rect once.
    Rect RectIn(const Rect& parentRect) const;
    Vector3 LocalPositionIn(const Rect& parentRect) const;
    Affine2D LocalMatrixIn(const Rect& parentRect) const;
    // Calls fn(transform, parentRect) from the root down to this one.
    template <class F>
    void WalkDown(F&& fn) const;
};

} // namespace engine
