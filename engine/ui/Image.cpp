/*
 * Builds the mesh of a sprite image in the way its type asks for: one quad, a 3 x 3 grid cut along
 * the sprite's borders, the same grid with repeated parts, or the share of the picture given by
 * fillAmount. OnPopulateMesh records the inputs and picks the builder; the builders work in local
 * units and sprite pixels and leave texture coordinates to UvMap. The layout pass compares the
 * recorded inputs with the current fields, so a value written directly still leads to a rebuild.
 */
#include "engine/ui/Image.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr float kEps = 1e-4f;
constexpr int kMaxTiles = 10000;

// Maps sprite pixels (from the sprite's bottom-left) to texture coordinates.
struct UvMap {
    const Sprite* sprite;
    Vector2 At(float px, float py) const {
        if (sprite) return sprite->UV(px, py);
        return {px, 1 - py}; // no sprite: a unit square, as the plain graphic maps it
    }
    Vector2 size() const { return sprite ? sprite->rect.size() : Vector2{1, 1}; }
};

// One quad: positions in local units, texture region in sprite pixels.
void AddQuad(VertexHelper& vh, Color32 c, const UvMap& uv, float x0, float y0, float x1, float y1, float sx0,
             float sy0, float sx1, float sy1) {
    // Dropping empty areas here lets callers pass border strips of zero width untested.
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
    UIVertex q[4] = {{{x0, y1, 0}, c, uv.At(sx0, sy1), {}},
                     {{x1, y1, 0}, c, uv.At(sx1, sy1), {}},
                     {{x1, y0, 0}, c, uv.At(sx1, sy0), {}},
                     {{x0, y0, 0}, c, uv.At(sx0, sy0), {}}};
    vh.AddQuad(q);
}

// Repeats the texture region over the area from the bottom-left, cutting the last row and column.
void AddTiles(VertexHelper& vh, Color32 c, const UvMap& uv, float x0, float y0, float x1, float y1, float sx0,
              float sy0, float sx1, float sy1, float tileW, float tileH) {
    float w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    // A tile of almost no size cannot be repeated, so the region is stretched over the area once.
    if (tileW <= kEps || tileH <= kEps) {
        AddQuad(vh, c, uv, x0, y0, x1, y1, sx0, sy0, sx1, sy1);
        return;
    }
    double count = std::ceil(w / tileW) * std::ceil(h / tileH);
    if (count > kMaxTiles) { // a tiny sprite over a huge area: fewer, larger tiles
        // Both sides grow by the square root of the excess: 40000 tiles give 2, which leaves about
        // 10000.
        float grow = static_cast<float>(std::sqrt(count / kMaxTiles));
        tileW *= grow;
        tileH *= grow;
    }
    // Stopping kEps short of the edge keeps accumulated rounding from adding a sliver row.
    for (float y = y0; y < y1 - kEps; y += tileH) {
        float ye = std::min(y + tileH, y1);
        // A cut tile shows the same share of the texture: a height of 100 in 40-unit tiles ends in
        // a 20-unit row, so fy = 0.5 and only the lower half of the region is used.
        float fy = (ye - y) / tileH;
        for (float x = x0; x < x1 - kEps; x += tileW) {
            float xe = std::min(x + tileW, x1);
            float fx = (xe - x) / tileW;
            AddQuad(vh, c, uv, x, y, xe, ye, sx0, sy0, sx0 + (sx1 - sx0) * fx, sy0 + (sy1 - sy0) * fy);
        }
    }
}

// Where a ray from a point on or inside the rectangle leaves it.
Vector2 Exit(Rect r, Vector2 from, Vector2 dir) {
    // The smallest t among the edges ahead is where the ray leaves. The 1e-6 tolerance matters for
    // rays along an edge: the cosine of -90 degrees comes out tiny instead of zero, and a centre
    // on the left edge would then seem to leave at t = 0.
    float t = 1e30f;
    if (dir.x > 1e-6f) t = std::min(t, (r.x + r.width - from.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (r.x - from.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (r.y + r.height - from.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (r.y - from.y) / dir.y);
    if (t > 1e29f) t = 0;
    Vector2 p = from + dir * t;
    return {std::clamp(p.x, r.x, r.x + r.width), std::clamp(p.y, r.y, r.y + r.height)};
}

Vector2 Direction(float degrees) {
    float rad = degrees * std::numbers::pi_v<float> / 180.f;
    return {std::cos(rad), std::sin(rad)};
}

// Degrees in [0, 360).
float Wrap(float degrees) {
    // The remainder keeps the sign of its input: -450 gives -90, which becomes 270.
    float d = std::fmod(degrees, 360.f);
    return d < 0 ? d + 360.f : d;
}

} // namespace

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sprite", sprite);
    v.Enum("type", type, {"Simple", "Sliced", "Tiled", "Filled"});
    v.Field("preserveAspect", preserveAspect);
    v.Field("fillCenter", fillCenter);
    v.Enum("fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    v.Field("fillAmount", fillAmount);
    v.Field("fillClockwise", fillClockwise);
    v.Field("fillOrigin", fillOrigin);
    v.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

void Image::SetSprite(SpritePtr s) {
    sprite = std::move(s);
    SetVerticesDirty();
}

void Image::SetType(Type t) {
    type = t;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.f, 1.f);
    SetVerticesDirty();
}

void Image::SetOverrideSprite(SpritePtr s) {
    // Setting the same sprite again neither rebuilds the mesh nor runs the dirty callbacks.
    if (s == overrideSprite_) return;
    overrideSprite_ = std::move(s);
    SetVerticesDirty();
}

TexturePtr Image::mainTexture() const {
    const SpritePtr& s = activeSprite();
    return s ? s->texture : nullptr;
}

float Image::unitsPerPixel() const {
    const SpritePtr& s = activeSprite();
    // A density of 100 is neutral and 200 gives 0.5 units per pixel; a missing sprite or a density
    // of zero or less counts as 1.
    return s && s->pixelsPerUnit > 0 ? 100.f / s->pixelsPerUnit : 1.f;
}

void Image::SetNativeSize() {
    const SpritePtr& s = activeSprite();
    if (!s) return;
    RectTransform* t = transform();
    // Joining the anchors makes sizeDelta the size itself: 128 x 64 pixels at density 200 become
    // 64 x 32 units.
    t->anchorMax = t->anchorMin;
    t->sizeDelta = s->rect.size() * unitsPerPixel();
    SetVerticesDirty();
}

float Image::preferredWidth() const {
    const SpritePtr& s = activeSprite();
    return s ? s->rect.width * unitsPerPixel() : 0;
}

float Image::preferredHeight() const {
    const SpritePtr& s = activeSprite();
    return s ? s->rect.height * unitsPerPixel() : 0;
}

// A field the builders read must be listed here, or a direct write to it stays undrawn until
// something else marks the mesh. The sprite goes in by address, so changes inside the same sprite
// object are not noticed.
Image::MeshInputs Image::CurrentInputs() const {
    return {activeSprite().get(), type,       preserveAspect,          fillCenter, fillClockwise,
            fillMethod,           fillAmount, pixelsPerUnitMultiplier, fillOrigin, color};
}

void Image::CalculateLayoutInputHorizontal() {
    // The last chance before drawing to notice fields written without a setter.
    if (!(CurrentInputs() == built_)) SetVerticesDirty();
}

// Shrinks one side to the sprite's proportions and shares the slack out by the pivot, which keeps
// its relative place. A 200 x 100 sprite in a 100 x 100 rectangle gets height 50, and a pivot of
// 0.5 raises y by 25. Empty sizes return early because the ratios divide by them.
Rect Image::DrawingRect() const {
    Rect r = transform()->rect();
    const SpritePtr& s = activeSprite();
    if (!preserveAspect || !s || s->rect.width <= 0 || s->rect.height <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    Vector2 pivot = transform()->pivot;
    float spriteRatio = s->rect.width / s->rect.height;
    if (spriteRatio > r.width / r.height) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    // Recorded even if the builder then emits nothing, so an empty fill is not marked dirty again
    // on every layout pass.
    built_ = CurrentInputs();
    switch (type) {
    case Type::Simple:
        BuildSimple(vh, DrawingRect());
        break;
    case Type::Sliced:
        if (hasBorder())
            BuildSliced(vh, transform()->rect(), false);
        else
            BuildSimple(vh, transform()->rect());
        break;
    case Type::Tiled:
        // BuildSliced dereferences the active sprite, so an image without one must take the plain
        // quad.
        if (activeSprite())
            BuildSliced(vh, transform()->rect(), true);
        else
            BuildSimple(vh, transform()->rect());
        break;
    case Type::Filled:
        BuildFilled(vh, DrawingRect());
        break;
    }
}

void Image::BuildSimple(VertexHelper& vh, Rect r) {
    UvMap uv{activeSprite().get()};
    Vector2 s = uv.size();
    AddQuad(vh, Color32::From(color), uv, r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, s.x, s.y);
}

void Image::BuildSliced(VertexHelper& vh, Rect r, bool tiled) {
    const Sprite& s = *activeSprite();
    UvMap uv{&s};
    Color32 c = Color32::From(color);
    float mult = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.f;
    // A multiplier of 2 halves both the border thickness and the tile size.
    float upp = unitsPerPixel() / mult;
    float left = s.borderLeft * upp, right = s.borderRight * upp;
    float bottom = s.borderBottom * upp, top = s.borderTop * upp;
    // A rectangle narrower than its borders shrinks them in proportion rather than overlapping.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Four cuts bound three strips on each axis, in local units here and in sprite pixels below.
    // The pixel cuts keep the full borders even when the local ones shrank, so a squeezed border
    // still shows its whole picture.
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float sxs[4] = {0, s.borderLeft, s.rect.width - s.borderRight, s.rect.width};
    const float sys[4] = {0, s.borderBottom, s.rect.height - s.borderTop, s.rect.height};
    // A sprite made up of borders alone gives zero here, and AddTiles then stretches instead of
    // repeating.
    const float tileW = (s.rect.width - s.borderLeft - s.borderRight) * upp;
    const float tileH = (s.rect.height - s.borderBottom - s.borderTop) * upp;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            if (!tiled) {
                AddQuad(vh, c, uv, xs[i], ys[j], xs[i + 1], ys[j + 1], sxs[i], sys[j], sxs[i + 1],
                        sys[j + 1]);
                continue;
            }
            // Corners keep their size; edges repeat along their length; the middle repeats both ways.
            float tw = i == 1 ? tileW : xs[i + 1] - xs[i];
            float th = j == 1 ? tileH : ys[j + 1] - ys[j];
            AddTiles(vh, c, uv, xs[i], ys[j], xs[i + 1], ys[j + 1], sxs[i], sys[j], sxs[i + 1], sys[j + 1],
                     tw, th);
        }
}

void Image::BuildFilled(VertexHelper& vh, Rect r) {
    // Clamped again because the field can be set without SetFillAmount.
    float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    UvMap uv{activeSprite().get()};
    Vector2 s = uv.size();
    Color32 c = Color32::From(color);
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    float sx0 = 0, sy0 = 0, sx1 = s.x, sy1 = s.y;
    switch (fillMethod) {
    case FillMethod::Horizontal:
        if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
            // Position and texture are cut by the same share, so the picture is uncovered, not
            // squeezed: 0.25 of a width of 200 keeps the last 50 units and the last quarter of the
            // sprite.
            x0 = x1 - r.width * amount;
            sx0 = s.x * (1 - amount);
        } else {
            x1 = x0 + r.width * amount;
            sx1 = s.x * amount;
        }
        AddQuad(vh, c, uv, x0, y0, x1, y1, sx0, sy0, sx1, sy1);
        return;
    case FillMethod::Vertical:
        if (fillOrigin == static_cast<int>(OriginVertical::Top)) {
            y0 = y1 - r.height * amount;
            sy0 = s.y * (1 - amount);
        } else {
            y1 = y0 + r.height * amount;
            sy1 = s.y * amount;
        }
        AddQuad(vh, c, uv, x0, y0, x1, y1, sx0, sy0, sx1, sy1);
        return;
    default:
        break;
    }
    if (amount >= 1 && fillMethod == FillMethod::Radial360) {
        AddQuad(vh, c, uv, x0, y0, x1, y1, sx0, sy0, sx1, sy1);
        return;
    }
    // The sweep covers the directions [a0, a0 + span] counter-clockwise from its centre.
    Vector2 center = r.center();
    float a0 = 0, span = 360;
    // The remainder of a negative number is negative in C++; adding 4 turns -1 into 3 and keeps
    // the table index within 0 to 3.
    int o = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial90) {
        // Origins run bottom-left, top-left, top-right, bottom-right. Each start is the direction
        // from which a quarter turn counter-clockwise spans the rectangle, such as -90 to 0 from
        // the top-left.
        const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        const float starts[4] = {0, -90, 180, 90};
        center = corners[o];
        a0 = starts[o];
        span = 90;
    } else if (fillMethod == FillMethod::Radial180) {
        // Here the centre is the middle of the bottom, left, top or right edge, and the half turn
        // faces inward.
        const Vector2 mids[4] = {{center.x, y0}, {x0, center.y}, {center.x, y1}, {x1, center.y}};
        const float starts[4] = {0, -90, 180, 90};
        center = mids[o];
        a0 = starts[o];
        span = 180;
    } else {
        // The full circle turns about the middle, starting downward, right, up or left.
        const float starts[4] = {-90, 0, 90, 180};
        a0 = starts[o];
    }
    // A partial range must stay inside the rectangle, so clockwise starts at its far end: Radial90
    // from the bottom-left at 0.5 sweeps 90 down to 45, and counter-clockwise 0 up to 45. A full
    // circle can start from the same ray either way.
    if (fillClockwise)
        BuildRadial(vh, r, center, fillMethod == FillMethod::Radial360 ? a0 : a0 + span, -span * amount);
    else
        BuildRadial(vh, r, center, a0, span * amount);
}

// Draws a fan of triangles from the centre to the swept rim. The centre must lie in or on the
// rectangle and both sides must be positive, since vertex positions are divided by them;
// BuildFilled ensures this.
void Image::BuildRadial(VertexHelper& vh, Rect r, Vector2 center, float start, float sweep) {
    UvMap uv{activeSprite().get()};
    Vector2 s = uv.size();
    Color32 c = Color32::From(color);
    float sign = sweep < 0 ? -1.f : 1.f;
    float span = std::abs(sweep);

    // The swept part of the rectangle, seen from the centre: where the first ray leaves it, the
    // corners passed on the way, and where the last ray leaves it.
    std::vector<std::pair<float, Vector2>> corners;
    const Vector2 all[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (Vector2 k : all) {
        Vector2 d = k - center;
        // A corner that is the centre itself, as in Radial90, has no direction.
        if (d.Length() < kEps) continue;
        float ang = std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
        // The angle swept before the ray meets this corner: from start 90 going clockwise, a
        // corner at 45 gives (45 - 90) * -1 = 45. Corners on the first or last ray are left out
        // because Exit yields those points already.
        float along = Wrap((ang - start) * sign);
        if (along > kEps && along < span - kEps) corners.emplace_back(along, k);
    }
    // Sorted by swept angle, as the fan joins neighbouring rim points and would fold over itself
    // in the table's fixed order.
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Vector2> rim;
    rim.push_back(Exit(r, center, Direction(start)));
    for (auto& e : corners)
        rim.push_back(e.second);
    rim.push_back(Exit(r, center, Direction(start + sweep)));

    auto vert = [&](Vector2 p) {
        // Measured against the whole rectangle, so the picture stays in place while the sweep
        // changes.
        float px = (p.x - r.x) / r.width * s.x, py = (p.y - r.y) / r.height * s.y;
        vh.AddVert({p.x, p.y, 0}, c, uv.At(px, py));
        return vh.currentVertCount() - 1;
    };
    // The triangles share this vertex, and their winding follows the direction of the sweep.
    int hub = vert(center);
    int prev = vert(rim[0]);
    for (size_t i = 1; i < rim.size(); ++i) {
        int cur = vert(rim[i]);
        vh.AddTriangle(hub, prev, cur);
        prev = cur;
    }
}

} // namespace engine
