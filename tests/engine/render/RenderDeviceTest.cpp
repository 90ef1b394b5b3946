/*
 * Draws small batches into an offscreen frame, reads the pixels back and compares chosen points
 * with expected colours; a second fixture saves PNG files and loads them again. Most drawing tests
 * use the fixture's Draw, which runs one whole frame from clear to read-back. The fixture's device
 * lives through all the frames of a test, so its texture cache carries over from one Draw to the
 * next. The caching tests depend on that, and on when the last reference to a texture goes away.
 */
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Png.h"
#include "engine/render/SdlRenderDevice.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <new>

using namespace engine;
using namespace rendertest;

namespace {

constexpr Rgba kClear{0, 0, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// Texels are given row by row from the top. Point filtering is the default here, so a sample takes
// one texel's exact colour and does not mix in its neighbours.
TexturePtr MakeTexture(int w, int h, std::vector<Rgba> texels, bool pointFilter = true) {
    std::vector<uint8_t> rgba;
    for (Rgba c : texels)
        rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    auto t = std::make_shared<Texture>(w, h, std::move(rgba));
    t->pointFilter = pointFilter;
    return t;
}

void Fill(Texture& t, Rgba c) {
    auto& px = t.mutablePixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    // Writing through the reference changes only the pixels in memory; this call marks the texture
    // as changed so that the next draw uploads them again.
    t.MarkChanged();
}

class RenderOffscreenTest : public ::testing::Test {
protected:
    ~RenderOffscreenTest() override { SDL_Quit(); }

    // The order is fixed: begin, draw, end, then read. The size check also shows that rows come
    // back without padding, at four bytes a pixel.
    Frame Draw(const std::vector<DrawBatch>& batches, int w = 64, int h = 64) {
        device.BeginFrame(w, h, Color(kClear.r / 255.f, kClear.g / 255.f, kClear.b / 255.f, 1));
        for (const auto& b : batches)
            device.Draw(b);
        device.EndFrame();
        Frame f;
        EXPECT_TRUE(device.ReadPixels(f.rgba, f.width, f.height));
        EXPECT_EQ(f.width, w);
        EXPECT_EQ(f.height, h);
        EXPECT_EQ(f.rgba.size(), static_cast<size_t>(w) * h * 4);
        return f;
    }

    // GoogleTest builds a new fixture for each test, so each starts with a device that has drawn
    // nothing.
    OffscreenRenderDevice device;
};

struct PixelCase {
    const char* what;
    int x, y;
    Rgba expected;
};

// Colours are compared with Near's default tolerance of 2 per channel, so expected values may be
// rounded by hand.
void ExpectPixels(const Frame& f, std::initializer_list<PixelCase> cases) {
    for (const auto& c : cases)
        EXPECT_TRUE(Near(f.At(c.x, c.y), c.expected))
            << c.what << " at (" << c.x << "," << c.y << "): " << f.At(c.x, c.y) << " wanted " << c.expected;
}

// Before a first frame there is nothing to read, and ReadPixels reports that by returning false.
TEST_F(RenderOffscreenTest, NoFrameNoPixels) {
    std::vector<uint8_t> rgba;
    int w = -1, h = -1;
    EXPECT_FALSE(device.ReadPixels(rgba, w, h));
}

TEST_F(RenderOffscreenTest, SolidQuadCoversExactlyItsRectangle) {
    // Edges are half-open: x runs from 10 to 10 + 20 - 1 = 29 and y from 20 to 29, so pixel 30 on
    // either axis keeps the clear colour.
    Frame f = Draw({Quad(10, 20, 20, 10, kRed)});
    ExpectPixels(f, {{"inside", 15, 25, kRed},
                     {"first pixel", 10, 20, kRed},
                     {"last pixel", 29, 29, kRed},
                     {"right of it", 30, 25, kClear},
                     {"below it", 15, 30, kClear},
                     {"above it", 15, 19, kClear},
                     {"far corner", 63, 63, kClear}});
}

TEST_F(RenderOffscreenTest, TexturedQuadShowsEachTexelTopRowFirst) {
    auto tex = MakeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    // Two texels across 40 pixels make each one a 20-pixel block, and the points read lie in the
    // middle of the blocks. The white tint leaves the texel colours as they are.
    Frame f = Draw({Quad(0, 0, 40, 40, kWhite, tex)});
    ExpectPixels(f, {{"top left texel", 10, 10, kRed},
                     {"top right texel", 30, 10, kGreen},
                     {"bottom left texel", 10, 30, kBlue},
                     {"bottom right texel", 30, 30, kWhite},
                     {"outside", 50, 50, kClear}});
}

TEST_F(RenderOffscreenTest, TintMultipliesTheTextureAndAlphaBlendsOverTheFrame) {
    auto tex = MakeTexture(1, 1, {{200, 100, 50, 255}});
    auto halfSeen = MakeTexture(1, 1, {{255, 255, 255, 128}});
    // The tint scales each channel: 200 x 128 / 255 is about 100. Blending then weighs by alpha:
    // 128 / 255 of red over blue leaves 128 red and 255 x 127 / 255 = 127 blue. In the third quad
    // the same alpha comes from the texel instead of the tint.
    Frame f = Draw({
        Quad(0, 0, 16, 16, {128, 255, 255, 255}, tex),   // texel x tint
        Quad(16, 0, 16, 16, {255, 0, 0, 128}),           // half-transparent tint, no texture
        Quad(32, 0, 16, 16, {0, 255, 0, 255}, halfSeen), // half-transparent texel, tinted
    });
    ExpectPixels(f, {{"tinted texel", 8, 8, {100, 100, 50, 255}},
                     {"half red over blue", 24, 8, {128, 0, 127, 255}},
                     {"half green over blue", 40, 8, {0, 128, 127, 255}}});
}

TEST_F(RenderOffscreenTest, ClipLimitsItsOwnBatchOnly) {
    DrawBatch clipped = Quad(0, 0, 64, 64, kRed);
    // Covers x 8 to 23 and y 16 to 23. The empty clip below has zero width and must hide its whole
    // batch; it does not mean that clipping is off.
    clipped.clip = Rect{8, 16, 16, 8};
    DrawBatch emptyClip = Quad(0, 0, 64, 64, kWhite);
    emptyClip.clip = Rect{30, 30, 0, 10};
    Frame f = Draw({clipped, emptyClip, Quad(40, 40, 10, 10, kGreen)});
    ExpectPixels(f, {{"inside the clip", 10, 18, kRed},
                     {"last pixel of the clip", 23, 23, kRed},
                     {"left of the clip", 7, 18, kClear},
                     {"below the clip", 10, 24, kClear},
                     {"empty clip draws nothing", 30, 35, kClear},
                     {"next batch is not clipped", 45, 45, kGreen}});
}

TEST_F(RenderOffscreenTest, RotatedQuadFollowsItsIndexedTriangles) {
    // A 32-pixel square turned 45 degrees about (32,32): a diamond with its corners on the axes,
    // 16*sqrt(2) from the centre. Four vertices shared by two triangles.
    DrawBatch b;
    // The corners lie about 22.6 pixels from the centre, in the order right, bottom, left, top,
    // since y grows downwards. A point is inside while its x and y distances from 32 add up to
    // less than 22.6: (50,32) gives 18, but (50,50) gives 36.
    float r = 16 * std::sqrt(2.f);
    for (int i = 0; i < 4; ++i) {
        float a = 90.f * i * 3.14159265f / 180.f;
        b.vertices.push_back(Vertex(32 + r * std::cos(a), 32 + r * std::sin(a), kRed));
    }
    // The two triangles share the diagonal from corner 0 to corner 2, so the centre pixel lies on
    // their common edge and also shows that no gap is left there.
    b.indices = {0, 1, 2, 2, 3, 0};
    Frame f = Draw({b});
    ExpectPixels(f, {{"centre", 32, 32, kRed},
                     {"towards the right tip", 50, 32, kRed},
                     {"towards the top tip", 32, 12, kRed},
                     {"bounding box corner", 14, 14, kClear},
                     {"other corner", 50, 50, kClear},
                     {"beyond the tip", 32, 58, kClear}});
}

TEST_F(RenderOffscreenTest, ChangedTextureIsUploadedAgain) {
    auto tex = MakeTexture(2, 2, {kRed, kRed, kRed, kRed});
    ExpectPixels(Draw({Quad(0, 0, 32, 32, kWhite, tex)}), {{"first upload", 16, 16, kRed}});
    Fill(*tex, kGreen);
    ExpectPixels(Draw({Quad(0, 0, 32, 32, kWhite, tex)}), {{"after MarkChanged", 16, 16, kGreen}});
    // 4x1 holds as many texels as 2x2, so only the shape changes and the byte count does not. The
    // red tint on white texels then gives a colour that differs from the green of the draw before.
    tex->Resize(4, 1);
    Fill(*tex, kWhite);
    ExpectPixels(Draw({Quad(0, 0, 32, 32, kRed, tex)}), {{"after a resize", 16, 16, kRed}});
}

TEST_F(RenderOffscreenTest, GrayscaleDrawsAGrayCopyThatFollowsChanges) {
    auto tex = MakeTexture(1, 1, {kRed});
    DrawBatch gray = Quad(0, 0, 16, 16, kWhite, tex);
    gray.grayscale = true;
    DrawBatch grayTint = Quad(32, 0, 16, 16, kRed, MakeTexture(1, 1, {kWhite}));
    grayTint.grayscale = true;
    // Gray is a weighted sum, about 0.299 of red and 0.587 of green, so full red gives 76 and full
    // green 150. The same texture is drawn gray and in colour within one frame, so the gray copy
    // must not replace the coloured one.
    Frame f = Draw({gray, Quad(16, 0, 16, 16, kWhite, tex), grayTint});
    ExpectPixels(f, {{"gray red", 8, 8, {76, 76, 76, 255}},
                     {"same texture in colour", 24, 8, kRed},
                     {"red tint grayed too", 40, 8, {76, 76, 76, 255}}});
    Fill(*tex, kGreen);
    ExpectPixels(Draw({gray}), {{"gray green", 8, 8, {150, 150, 150, 255}}});
}

TEST_F(RenderOffscreenTest, NewTextureAtAFreedAddressIsNotMistakenForTheOld) {
    // Both textures live in one block, as the allocator may well arrange: same address, same version.
    alignas(Texture) std::byte block[sizeof(Texture)];
    auto inBlock = [&](std::vector<uint8_t> rgba) {
        // The block is on the stack, so the deleter runs only the destructor and frees no memory.
        // The first texture must be gone before the second is built in the same place.
        return TexturePtr(new (block) Texture(1, 1, std::move(rgba)), [](Texture* t) { t->~Texture(); });
    };
    // Calls the device directly because the fixture's Draw takes a vector of batches, which would
    // keep the first texture alive until the frame had ended.
    device.BeginFrame(64, 64, Color::Black());
    // Drawn within one frame, so the cache still holds the entry when the first texture dies.
    device.Draw(Quad(0, 0, 16, 16, kWhite, inBlock({255, 0, 0, 255})));
    auto green = inBlock({0, 255, 0, 255});
    // Confirms the premise of the test: a fresh texture starts at version 1, as the first one did,
    // so neither address nor version tells the two apart.
    ASSERT_EQ(green->version(), 1u);
    device.Draw(Quad(0, 0, 16, 16, kWhite, green));
    device.EndFrame();
    Frame f;
    ASSERT_TRUE(device.ReadPixels(f.rgba, f.width, f.height));
    ExpectPixels(f, {{"the new texture", 8, 8, kGreen}});
}

TEST_F(RenderOffscreenTest, FreedTexturesLeaveTheCache) {
    auto kept = MakeTexture(1, 1, {kRed});
    {
        // This vector holds the only references to the three green textures, so they die with the
        // inner scope, while kept is also held outside it.
        std::vector<DrawBatch> batches{Quad(0, 0, 8, 8, kWhite, kept)};
        for (int i = 0; i < 3; ++i)
            batches.push_back(Quad(8.f * (i + 1), 0, 8, 8, kWhite, MakeTexture(1, 1, {kGreen})));
        Draw(batches);
    }
    ASSERT_NE(device.device(), nullptr);
    // An empty frame gives the cache a chance to drop entries whose textures are gone; of the four
    // drawn, only kept may remain.
    Draw({});
    EXPECT_EQ(device.device()->cachedTextureCount(), 1u);
}

TEST_F(RenderOffscreenTest, FrameFollowsTheRequestedSize) {
    auto tex = MakeTexture(1, 1, {kGreen});
    // The first frame is only 32 high, so the second quad, at y 40 to 47, can show up only if the
    // frame really took the new size.
    Draw({Quad(0, 0, 8, 8, kWhite, tex)}, 64, 32);
    // A new surface means a new renderer: the texture must be uploaded to it afresh.
    Frame f = Draw({Quad(0, 40, 8, 8, kWhite, tex)}, 16, 48);
    ExpectPixels(f, {{"drawn on the resized frame", 4, 44, kGreen}, {"cleared", 12, 10, kClear}});
}

TEST_F(RenderOffscreenTest, OddBatchesDrawWhatTheyCanAndSpoilNothingElse) {
    DrawBatch outOfRange = Quad(0, 0, 16, 16, kRed);
    // Four vertices allow indices 0 to 3, so 7 points past the end and its triangle must not be
    // drawn.
    outOfRange.indices = {0, 1, 7};
    DrawBatch tooFewIndices = Quad(16, 0, 16, 16, kRed);
    tooFewIndices.indices = {0, 1};
    DrawBatch unindexed = Quad(32, 0, 16, 16, kGreen);
    // Without indices the vertices are taken three at a time, so the two shared corners are
    // repeated to spell out both triangles.
    unindexed.vertices = {unindexed.vertices[0], unindexed.vertices[1], unindexed.vertices[2],
                          unindexed.vertices[0], unindexed.vertices[2], unindexed.vertices[3]};
    unindexed.indices.clear();
    DrawBatch trailingIndex = Quad(48, 0, 16, 16, kGreen);
    trailingIndex.indices.push_back(1); // not a whole triangle: dropped
    Frame f = Draw({outOfRange, tooFewIndices, unindexed, trailingIndex, Quad(16, 32, 16, 16, kGreen)});
    ExpectPixels(f, {{"indices out of range", 4, 4, kClear},
                     {"two indices", 20, 4, kClear},
                     {"unindexed quad", 40, 8, kGreen},
                     {"one index too many", 56, 8, kGreen},
                     {"next batch", 24, 40, kGreen}});
}

class RenderPngTest : public ::testing::Test {
protected:
    // The surfaces loaded in the test body are locals, so they are already freed when SDL is shut
    // down here.
    ~RenderPngTest() override {
        IMG_Quit();
        SDL_Quit();
    }
    testsupport::TempDir dir;
};

TEST_F(RenderPngTest, SavedPngLoadsBackToTheSamePixels) {
    struct Case {
        const char* what;
        int w, h;
    };
    const Case cases[] = {
        {"one pixel", 1, 1}, {"odd width, rows unpadded", 3, 2}, {"a tall phone-like frame", 9, 16}};
    for (auto [what, w, h] : cases) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = static_cast<uint8_t>(i * 37 + i / 4); // alpha varies too
        // The cases share one name, so each later save has to replace the file before it.
        auto path = (dir.path() / "frame.png").string();
        ASSERT_TRUE(SavePng(path, rgba, w, h)) << what;

        SdlSurfacePtr loaded(IMG_Load(path.c_str()));
        ASSERT_TRUE(loaded) << IMG_GetError();
        // The loader may choose another pixel layout; RGBA32 puts the bytes in the order r, g, b,
        // a on any platform, which matches the saved buffer.
        SdlSurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_TRUE(converted);
        ASSERT_EQ(converted->w, w) << what;
        ASSERT_EQ(converted->h, h) << what;
        std::vector<uint8_t> back;
        // Rows of a surface may be padded, so each is found by its pitch and only its w * 4 pixel
        // bytes are copied. A 3-pixel row gives 12.
        for (int y = 0; y < h; ++y) {
            auto* row =
                static_cast<const uint8_t*>(converted->pixels) + static_cast<ptrdiff_t>(y) * converted->pitch;
            back.insert(back.end(), row, row + w * 4);
        }
        EXPECT_EQ(back, rgba) << what;
    }
}

TEST_F(RenderPngTest, RefusesWhatCannotBeWritten) {
    // Sixteen bytes are four pixels, enough for 2x2, so the first call can fail only on the
    // missing directory. 3x3 would need 36 bytes, and the last call has a zero size.
    std::vector<uint8_t> four(16, 255);
    EXPECT_FALSE(SavePng((dir.path() / "no-such-dir" / "a.png").string(), four, 2, 2));
    EXPECT_FALSE(SavePng((dir.path() / "short.png").string(), four, 3, 3)); // fewer pixels than the size
    EXPECT_FALSE(SavePng((dir.path() / "empty.png").string(), {}, 0, 0));
}

} // namespace
