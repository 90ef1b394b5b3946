/*
 * Works out rects and matrices on demand from the anchor fields and stores none of them. A rect
 * depends on its parent's rect, so each result starts at the root: ParentRect gets there by
 * recursion, while WalkDown gathers the chain once and hands each transform its parent's rect. The
 * private methods do the arithmetic for a given parent rect. SetLocalPosition and
 * SetSizeWithCurrentAnchors solve the same formulas backward.
 */
#include "engine/RectTransform.h"

#include "engine/GameObject.h"

#include <cmath>
#include <numbers>
#include <vector>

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
    v.Field("localRotationY", localRotationY);
}

template <class F>
void RectTransform::WalkDown(F&& fn) const {
    // Deep trees are rare; most chains fit the inline list.
    constexpr size_t kInline = 32;
    const RectTransform* inlineChain[kInline];
    std::vector<const RectTransform*> longChain;
    size_t n = 0;
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        if (n < kInline) {
            inlineChain[n] = o->transform();
        } else {
            // The 33rd transform moves the chain to the vector; the first 32 are copied along so
            // that it stays in one piece.
            if (longChain.empty()) longChain.assign(inlineChain, inlineChain + kInline);
            longChain.push_back(o->transform());
        }
        ++n;
    }
    const RectTransform* const* chain = longChain.empty() ? inlineChain : longChain.data();
    Rect parentRect{};
    // The chain was gathered upward, so it is read from its end: the root gets an empty rect, each
    // later transform the one just computed.
    for (size_t i = n; i-- > 0;) {
        fn(*chain[i], parentRect);
        parentRect = chain[i]->RectIn(parentRect);
    }
}

Rect RectTransform::RectIn(const Rect& pr) const {
    // A parent 200 wide, anchors 0 to 1 and a sizeDelta of -20 give a width of 180; a pivot of 0.5
    // then puts x at -90.
    Vector2 size = pr.size().Scale(anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalPositionIn(const Rect& pr) const {
    // The pivot picks a point between the anchors. With a parent from -100 to 100, anchors 0.5 and
    // 1 and a pivot of 0.5, that is 0.75, or x = 50; an anchoredPosition of 10 makes it 60.
    Vector2 anchorPoint = anchorMin + (anchorMax - anchorMin).Scale(pivot);
    Vector2 anchorRef = pr.min() + pr.size().Scale(anchorPoint);
    Vector2 p = anchorRef + anchoredPosition;
    return {p.x, p.y, positionZ};
}

Affine2D RectTransform::LocalMatrixIn(const Rect& pr) const {
    // A turn of 60 degrees halves the width; past 90 the cosine is negative and the content is
    // mirrored.
    float foldX = localRotationY == 0 ? 1 : std::cos(localRotationY * std::numbers::pi_v<float> / 180);
    return Affine2D::TRS(LocalPositionIn(pr).xy(), localRotationZ, {localScale.x * foldX, localScale.y});
}

Rect RectTransform::ParentRect() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform()->rect() : Rect{};
}

Rect RectTransform::rect() const {
    return RectIn(ParentRect());
}

Vector3 RectTransform::localPosition() const {
    return LocalPositionIn(ParentRect());
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Vector3 cur = localPosition();
    // The local position is anchoredPosition plus an offset set by the anchors, so adding the
    // difference is enough.
    anchoredPosition += Vector2{p.x - cur.x, p.y - cur.y};
    positionZ = p.z;
}

Affine2D RectTransform::LocalMatrix() const {
    return LocalMatrixIn(ParentRect());
}

Affine2D RectTransform::WorldMatrix() const {
    // Each local matrix from its parent's rect, found on one walk down; multiplied from this one
    // upward.
    constexpr size_t kInline = 32;
    Affine2D inlineLocals[kInline];
    std::vector<Affine2D> longLocals;
    size_t n = 0;
    WalkDown([&](const RectTransform& t, const Rect& parentRect) {
        Affine2D local = t.LocalMatrixIn(parentRect);
        if (n < kInline) {
            inlineLocals[n] = local;
        } else {
            if (longLocals.empty()) longLocals.assign(inlineLocals, inlineLocals + kInline);
            longLocals.push_back(local);
        }
        ++n;
    });
    const Affine2D* locals = longLocals.empty() ? inlineLocals : longLocals.data();
    // The walk includes this transform, so n is at least 1. Parents multiply from the left, which
    // applies the child's matrix first.
    Affine2D m = locals[n - 1];
    for (size_t i = n - 1; i-- > 0;) m = locals[i] * m;
    return m;
}

Vector3 RectTransform::position() const {
    Vector2 p = WorldMatrix().Apply({0, 0});
    return {p.x, p.y, positionZ};
}

void RectTransform::SetPosition(Vector3 world) {
    GameObject* p = gameObject()->parent();
    // Only x and y pass through the parent's matrix; z is stored unchanged, just as position()
    // returns it.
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
    // A plain product of scales up the chain; rotations, the fold about the vertical axis
    // included, do not count.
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

// The pivot can stay as it is: with these anchors its offset cancels out, and the rect covers the
// parent's for any pivot.
void RectTransform::FillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

} // namespace engine
