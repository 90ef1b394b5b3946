#include "engine/RectTransform.h"

#include "engine/GameObject.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("sizeDelta", sizeDelta);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("positionZ", positionZ);
    v.Field("localScale", localScale);
    v.Field("localRotationZ", localRotationZ);
}

Rect RectTransform::ParentRect() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform()->rect() : Rect{};
}

Rect RectTransform::rect() const {
    Rect pr = ParentRect();
    Vector2 size = pr.size().Scale(anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
    Rect pr = ParentRect();
    Vector2 anchorPoint = anchorMin + (anchorMax - anchorMin).Scale(pivot);
    Vector2 anchorRef = pr.min() + pr.size().Scale(anchorPoint);
    Vector2 p = anchorRef + anchoredPosition;
    return {p.x, p.y, positionZ};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Vector3 cur = localPosition();
    anchoredPosition += Vector2{p.x - cur.x, p.y - cur.y};
    positionZ = p.z;
}

Affine2D RectTransform::LocalMatrix() const {
    return Affine2D::TRS(localPosition().xy(), localRotationZ, {localScale.x, localScale.y});
}

Affine2D RectTransform::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        m = p->transform()->LocalMatrix() * m;
    return m;
}

Vector3 RectTransform::position() const {
    Vector2 p = WorldMatrix().Apply({0, 0});
    return {p.x, p.y, positionZ};
}

void RectTransform::SetPosition(Vector3 world) {
    GameObject* p = gameObject()->parent();
    Vector2 local = p ? p->transform()->InverseTransformPoint(world.xy()) : world.xy();
    SetLocalPosition({local.x, local.y, world.z});
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    Rect r = rect();
    Affine2D m = WorldMatrix();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

float RectTransform::lossyScaleX() const {
    float s = localScale.x;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        s *= p->transform()->localScale.x;
    return s;
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    Vector2 parentSize = ParentRect().size();
    if (horizontal)
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::FillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

} // namespace engine
