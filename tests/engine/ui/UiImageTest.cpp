#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

// One quad of a mesh: its position and texture extents.
struct Quad {
    Rect pos;
    Rect uv; // x, y of the smallest u and v
};

std::vector<Quad> Quads(const VertexHelper& vh) {
    std::vector<Quad> out;
    const auto& v = vh.vertices();
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
        for (size_t k = i; k < i + 4; ++k) {
            x0 = std::min(x0, v[k].position.x);
            x1 = std::max(x1, v[k].position.x);
            y0 = std::min(y0, v[k].position.y);
            y1 = std::max(y1, v[k].position.y);
            u0 = std::min(u0, v[k].uv0.x);
            u1 = std::max(u1, v[k].uv0.x);
            v0 = std::min(v0, v[k].uv0.y);
            v1 = std::max(v1, v[k].uv0.y);
        }
        out.push_back({{x0, y0, x1 - x0, y1 - y0}, {u0, v0, u1 - u0, v1 - v0}});
    }
    return out;
}

void ExpectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

// Covered area and its centre, over the mesh's triangles.
struct Coverage {
    float area = 0;
    Vector2 centroid;
};

Coverage Cover(const VertexHelper& vh) {
    Coverage c;
    const auto& v = vh.vertices();
    const auto& idx = vh.indices();
    Vector2 weighted;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        Vector2 a = v[idx[t]].position.xy(), b = v[idx[t + 1]].position.xy(), d = v[idx[t + 2]].position.xy();
        float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        c.area += area;
        weighted += (a + b + d) * (area / 3);
    }
    if (c.area > 0) c.centroid = weighted / c.area;
    return c;
}

class UiImageTest : public uitest::UiScene {
protected:
    Image* MakeImage(Vector2 size, int texW = 30, int texH = 30) {
        auto* image = AddBox("image", {0, 0}, size)->GetComponent<Image>();
        texture = std::make_shared<Texture>(texW, texH);
        image->sprite = Sprite::Whole(texture);
        return image;
    }
    TexturePtr texture;
};

TEST_F(UiImageTest, SlicedKeepsTheBorderAndStretchesTheMiddle) {
    Image* image = MakeImage({200, 100});
    image->sprite->borderLeft = image->sprite->borderRight = 10;
    image->sprite->borderTop = image->sprite->borderBottom = 10;
    image->type = Image::Type::Sliced;

    auto quads = Quads(image->GetMesh());
    ASSERT_EQ(quads.size(), 9u);
    const float xs[4] = {-100, -90, 90, 100}, ys[4] = {-50, -40, 40, 50};
    const float us[4] = {0, 1.f / 3, 2.f / 3, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 3 * j);
            const Quad& q = quads[static_cast<size_t>(i + 3 * j)];
            ExpectRect(q.pos, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]});
            // v runs downward: the bottom row of the mesh is the bottom third of the picture.
            ExpectRect(q.uv, {us[i], 1 - us[j + 1], us[i + 1] - us[i], us[j + 1] - us[j]});
        }

    image->SetVerticesDirty();
    image->fillCenter = false;
    EXPECT_EQ(Quads(image->GetMesh()).size(), 8u);

    // Narrower than both side borders: they shrink in proportion and the middle column goes.
    image->fillCenter = true;
    image->transform()->sizeDelta = {15, 100};
    quads = Quads(image->GetMesh());
    ASSERT_EQ(quads.size(), 6u);
    ExpectRect(quads[0].pos, {-7.5f, -50, 7.5f, 10});

    // A multiplier of 2 halves the border on screen.
    image->transform()->sizeDelta = {200, 100};
    image->pixelsPerUnitMultiplier = 2;
    image->SetVerticesDirty();
    quads = Quads(image->GetMesh());
    ASSERT_EQ(quads.size(), 9u);
    ExpectRect(quads[0].pos, {-100, -50, 5, 5});
}

TEST_F(UiImageTest, SlicedWithoutBorderIsOneQuad) {
    Image* image = MakeImage({200, 100});
    image->type = Image::Type::Sliced;
    auto quads = Quads(image->GetMesh());
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].uv, {0, 0, 1, 1});
}

TEST_F(UiImageTest, BarFillsCutThePictureWithTheQuad) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect pos, uv;
    };
    using M = Image::FillMethod;
    const Case cases[] = {
        {M::Horizontal, 0, 0.25f, {-50, -50, 25, 100}, {0, 0, 0.25f, 1}},
        {M::Horizontal, 1, 0.25f, {25, -50, 25, 100}, {0.75f, 0, 0.25f, 1}},
        {M::Vertical, 0, 0.4f, {-50, -50, 100, 40}, {0, 0.6f, 1, 0.4f}},
        {M::Vertical, 1, 0.4f, {-50, 10, 100, 40}, {0, 0, 1, 0.4f}},
        {M::Horizontal, 0, 1.7f, {-50, -50, 100, 100}, {0, 0, 1, 1}}, // clamped to 1
    };
    Image* image = MakeImage({100, 100});
    image->type = Image::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        image->SetVerticesDirty();
        auto quads = Quads(image->GetMesh());
        ASSERT_EQ(quads.size(), 1u);
        ExpectRect(quads[0].pos, c.pos);
        ExpectRect(quads[0].uv, c.uv);
    }
    for (float nothing : {0.f, -0.5f}) {
        image->SetFillAmount(nothing);
        EXPECT_EQ(image->GetMesh().currentVertCount(), 0);
    }
}

TEST_F(UiImageTest, RadialFillsSweepFromTheirOrigin) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;     // of the 100x100 square
        Vector2 toward; // the side the covered part lies on (signs of its centre)
    };
    using M = Image::FillMethod;
    const Case cases[] = {
        {"quarter clockwise from the bottom", M::Radial360, 0, true, 0.25f, 2500, {-1, -1}},
        {"quarter counter-clockwise from the bottom", M::Radial360, 0, false, 0.25f, 2500, {1, -1}},
        {"eighth clockwise from the top", M::Radial360, 2, true, 0.125f, 1250, {1, 1}},
        {"eighth counter-clockwise from the right", M::Radial360, 1, false, 0.125f, 1250, {1, 1}},
        {"seven eighths", M::Radial360, 0, true, 0.875f, 8750, {0, 0}},
        {"half from the left", M::Radial360, 3, true, 0.5f, 5000, {0, 1}},
        {"corner sweep, half", M::Radial90, 0, true, 0.5f, 5000, {-1, 1}},
        {"corner sweep, whole", M::Radial90, 2, false, 1, 10000, {0, 0}},
        {"edge sweep, half", M::Radial180, 0, true, 0.5f, 5000, {-1, 0}},
        {"full circle", M::Radial360, 1, false, 1, 10000, {0, 0}},
    };
    Image* image = MakeImage({100, 100});
    image->type = Image::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        image->SetVerticesDirty();
        const VertexHelper& mesh = image->GetMesh();
        Coverage cover = Cover(mesh);
        EXPECT_NEAR(cover.area, c.area, 0.5);
        for (int axis = 0; axis < 2; ++axis) {
            float got = axis == 0 ? cover.centroid.x : cover.centroid.y;
            float want = axis == 0 ? c.toward.x : c.toward.y;
            if (want == 0)
                EXPECT_NEAR(got, 0, c.amount >= 1 ? 0.01 : 30) << "axis " << axis;
            else
                EXPECT_GT(got * want, 1) << "axis " << axis;
        }
        // Texture coordinates follow the position across the whole picture.
        for (const UIVertex& v : mesh.vertices()) {
            EXPECT_NEAR(v.uv0.x, (v.position.x + 50) / 100, 1e-4);
            EXPECT_NEAR(v.uv0.y, (50 - v.position.y) / 100, 1e-4);
        }
    }
}

TEST_F(UiImageTest, TiledRepeatsAndCutsTheLastTiles) {
    Image* image = MakeImage({100, 60}, 40, 40);
    image->type = Image::Type::Tiled;
    auto quads = Quads(image->GetMesh());
    ASSERT_EQ(quads.size(), 6u); // columns of 40, 40, 20; rows of 40, 20
    ExpectRect(quads[0].pos, {-50, -30, 40, 40});
    ExpectRect(quads[2].pos, {30, -30, 20, 40});
    ExpectRect(quads[2].uv, {0, 0, 0.5f, 1});
    ExpectRect(quads[5].pos, {30, 10, 20, 20});
    ExpectRect(quads[5].uv, {0, 0.5f, 0.5f, 0.5f});
}

TEST_F(UiImageTest, PreserveAspectFitsThePictureInside) {
    Image* image = MakeImage({100, 100}, 200, 100);
    image->preserveAspect = true;
    ExpectRect(Quads(image->GetMesh())[0].pos, {-50, -25, 100, 50});
    image->transform()->pivot = {0, 0}; // the spare room goes to the side away from the pivot
    image->SetVerticesDirty();
    ExpectRect(Quads(image->GetMesh())[0].pos, {0, 0, 100, 50});
}

TEST_F(UiImageTest, NativeSizeAndPreferredSizeAreTheSprites) {
    Image* image = MakeImage({10, 10}, 64, 32);
    image->transform()->anchorMin = {0, 0};
    image->transform()->anchorMax = {1, 1};
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64);
    EXPECT_FLOAT_EQ(image->preferredHeight(), 32);
    image->SetNativeSize();
    EXPECT_EQ(image->transform()->rect().size(), (Vector2{64, 32}));
    image->sprite->pixelsPerUnit = 50; // a picture made for a denser screen shows larger
    image->SetNativeSize();
    EXPECT_EQ(image->transform()->rect().size(), (Vector2{128, 64}));
    EXPECT_FLOAT_EQ(image->preferredWidth(), 128);
    EXPECT_EQ(image->mainTexture(), texture);

    image->SetSprite(nullptr);
    EXPECT_EQ(image->mainTexture(), nullptr);
    EXPECT_FLOAT_EQ(image->preferredWidth(), 0);
}

TEST_F(UiImageTest, FieldsWrittenDirectlyShowInTheNextFrame) {
    Image* image = MakeImage({100, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    rt().RunFrame();
    ExpectRect(Quads(image->GetMesh())[0].pos, {-50, -50, 100, 100});
    image->fillAmount = 0.5f;
    image->color = {1, 0, 0, 1};
    rt().RunFrame();
    EXPECT_FALSE(image->verticesDirty()); // the frame's draw rebuilt it
    auto quads = Quads(image->GetMesh());
    ExpectRect(quads[0].pos, {-50, -50, 50, 100});
    EXPECT_EQ(image->GetMesh().vertices()[0].color, (Color32{255, 0, 0, 255}));
}

TEST_F(UiImageTest, RawImageShowsItsPartOfTheTexture) {
    auto* raw = AddRect("raw", {0, 0}, {10, 10})->AddComponent<RawImage>();
    raw->texture = std::make_shared<Texture>(64, 32);
    raw->uvRect = {0.5f, 0, 0.5f, 1};
    auto quads = Quads(raw->GetMesh());
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].uv, {0.5f, 0, 0.5f, 1});
    const auto& v = raw->GetMesh().vertices();
    EXPECT_EQ(v[0].uv0, (Vector2{0.5f, 0})); // top-left shows the top of the texture
    raw->SetNativeSize();
    EXPECT_EQ(raw->transform()->rect().size(), (Vector2{32, 32}));
}

} // namespace
