/*
 * Draws one textured quad over the rectangle and reports the size of the shown texture part as its
 * preferred size. OnPopulateMesh records the texture, uvRect and color it built from. The layout
 * pass compares the fields with that record and marks the vertices dirty when they differ.
 */
#include "engine/ui/RawImage.h"

#include "engine/GameObject.h"

namespace engine {

void RawImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("texture", texture);
    // The rectangle is visited as two vectors and put together again afterwards, so values written
    // by the visitor reach uvRect.
    Vector2 pos = uvRect.min(), size = uvRect.size();
    v.Field("uvRectPosition", pos);
    v.Field("uvRectSize", size);
    uvRect = {pos.x, pos.y, size.x, size.y};
}

void RawImage::SetTexture(TexturePtr t) {
    texture = std::move(t);
    SetVerticesDirty();
}

void RawImage::SetUVRect(Rect r) {
    uvRect = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!texture) return;
    RectTransform* t = transform();
    t->anchorMax = t->anchorMin;
    t->sizeDelta = {preferredWidth(), preferredHeight()};
    SetVerticesDirty();
}

float RawImage::preferredWidth() const {
    return texture ? texture->width() * uvRect.width : 0;
}

float RawImage::preferredHeight() const {
    return texture ? texture->height() * uvRect.height : 0;
}

void RawImage::CalculateLayoutInputHorizontal() {
    // Fields written without a setter are picked up before the frame is drawn.
    if (texture.get() != builtTexture_ || !(uvRect == builtUv_) || !(color == builtColor_))
        SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    // Recorded before the early return, so an empty rectangle is not marked dirty again by each
    // layout pass.
    builtTexture_ = texture.get();
    builtUv_ = uvRect;
    builtColor_ = color;
    Rect r = transform()->rect();
    if (r.width <= 0 || r.height <= 0) return;
    Color32 c = Color32::From(color);
    float u0 = uvRect.x, v0 = uvRect.y, u1 = uvRect.x + uvRect.width, v1 = uvRect.y + uvRect.height;
    // v0 belongs to the upper edge because v runs downward while y runs upward.
    UIVertex q[4] = {{{r.x, r.y + r.height, 0}, c, {u0, v0}, {}},
                     {{r.x + r.width, r.y + r.height, 0}, c, {u1, v0}, {}},
                     {{r.x + r.width, r.y, 0}, c, {u1, v1}, {}},
                     {{r.x, r.y, 0}, c, {u0, v1}, {}}};
    vh.AddQuad(q);
}

} // namespace engine
