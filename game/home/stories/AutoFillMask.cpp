/*
 * Draws the owned strips of a story's banner as separate quads. ShowSelectPart has to run before
 * ChangeImage, because it decides whether a picture is loaded at all. Both mark the vertices
 * dirty, and OnPopulateMesh then builds the quads from the mask and the sprite.
 */
#include "game/home/stories/AutoFillMask.h"

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "game/app/assets/AssetsManager.h"

namespace game {

std::string AutoFillMask::BannerPath(int storyId) {
    return "Assets/Res/Textures/story/chengyu_banner" + std::to_string(storyId) + ".png";
}

void AutoFillMask::Fields(engine::FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sprite", sprite);
    v.Field("mask", mask);
}

// The mask is stored as floats, so 0.5 is the line between hidden and shown. A quarter outside 1
// to 4 counts as hidden.
bool AutoFillMask::Shows(int quarter) const {
    switch (quarter) {
    case 1:
        return mask.r > 0.5f;
    case 2:
        return mask.g > 0.5f;
    case 3:
        return mask.b > 0.5f;
    case 4:
        return mask.a > 0.5f;
    }
    return false;
}

void AutoFillMask::ShowSelectPart(bool q1, bool q2, bool q3, bool q4) {
    mask = {q1 ? 1.f : 0.f, q2 ? 1.f : 0.f, q3 ? 1.f : 0.f, q4 ? 1.f : 0.f};
    SetVerticesDirty();
    needLoadImage_ = q1 || q2 || q3 || q4;
}

void AutoFillMask::ChangeImage(int storyId) {
    if (!needLoadImage_) return;
    // Noted before the load starts, so that the reply can tell whether it still belongs to the
    // story asked for last.
    loadedStory_ = storyId;
    engine::Handle<AutoFillMask> self(this);
    [](engine::Handle<AutoFillMask> self, int storyId) -> engine::Task<void> {
        auto load = AssetsManager::LoadAsync<engine::Sprite>(BannerPath(storyId));
        auto picture = co_await load;
        // A later story may have been asked for meanwhile; a picture that failed leaves none.
        if (!self || self->loadedStory_ != storyId) co_return;
        self->sprite = picture;
        self->SetVerticesDirty();
    }(self, storyId).Forget();
}

void AutoFillMask::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    if (!sprite) return;
    const engine::Rect r = transform()->rect();
    const engine::Vector2 px = sprite->rect.size();
    const engine::Color32 c = engine::Color32::From(color);
    for (int k = 1; k <= 4; ++k) {
        if (!Shows(k)) continue;
        // The same fractions cut the rectangle and the picture, so each strip keeps its place. For
        // k = 2 they are 0.25 and 0.5: in a rectangle 400 wide the strip runs from 100 to 200 past
        // its left edge.
        const float f0 = (k - 1) / 4.f, f1 = k / 4.f;
        const float x0 = r.x + r.width * f0, x1 = r.x + r.width * f1;
        const float y0 = r.y, y1 = r.y + r.height;
        engine::UIVertex q[4] = {{{x0, y1, 0}, c, sprite->UV(px.x * f0, px.y), {}},
                                 {{x1, y1, 0}, c, sprite->UV(px.x * f1, px.y), {}},
                                 {{x1, y0, 0}, c, sprite->UV(px.x * f1, 0), {}},
                                 {{x0, y0, 0}, c, sprite->UV(px.x * f0, 0), {}}};
        vh.AddQuad(q);
    }
}

} // namespace game
