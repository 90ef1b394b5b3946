/*
 * Checks that SVG text becomes a texture with the right size, row order and colours, that unusable
 * pictures give no texture but an error line naming the file, and that PNG encoding loses nothing.
 * The SVG tests hand their markup straight to RasterizeSvg, so they need no files on disk. The PNG
 * test goes from a texture through EncodePng and back through DecodeImage.
 */
#include "engine/Log.h"
#include "engine/assets/ImageCodec.h"
#include "tests/engine/assets/AssetTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using assetstest::PixelAt;

namespace {

TEST(SvgRasterize, OwnSizeTopRowFirstStraightAlpha) {
    // Red top half, then a half-transparent blue band: rows must come top first and colours
    // must not stay premultiplied.
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
        <rect x="0" y="0" width="20" height="5" fill="#ff0000"/>
        <rect x="0" y="5" width="20" height="5" fill="#0000ff" fill-opacity="0.5"/></svg>)";
    TexturePtr tex = RasterizeSvg(svg, "test.svg");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 20);
    EXPECT_EQ(tex->height(), 10);
    EXPECT_EQ(PixelAt(*tex, 3, 1), (std::array<int, 4>{255, 0, 0, 255}));
    // Row 8 lies in the blue band, rows 5 to 9. Premultiplied storage would give a blue near 128
    // here, not 255. Alpha is 0.5 * 255 = 127.5, which may round either way, hence the tolerance.
    auto band = PixelAt(*tex, 3, 8);
    EXPECT_EQ(band[0], 0);
    EXPECT_EQ(band[2], 255);
    EXPECT_NEAR(band[3], 128, 1);
}

TEST(SvgRasterize, SizeFromTheViewBoxWhenNoWidthIsGiven) {
    TexturePtr tex =
        RasterizeSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 7.5 6"/>)", "v.svg");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 8); // partial pixels are kept, not cut
    EXPECT_EQ(tex->height(), 6);
}

TEST(SvgRasterize, BrokenOrSizelessPicturesAreRefused) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not XML", "<svg"},
        {"empty", ""},
        {"no size at all", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"},
        {"zero size", R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="4"/>)"},
        {"absurd size", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>)"},
        // Each side would do; the two together are some 250 MB of pixels.
        {"8000 by 8000", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8000" height="8000"/>)"},
        {"beyond any integer", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e30" height="1"/>)"},
    };
    for (auto& [what, svg] : cases) {
        // A fresh capture for each case, since all share the name bad.svg and an earlier error
        // would satisfy the check.
        LogCapture log;
        EXPECT_FALSE(RasterizeSvg(svg, "bad.svg")) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.svg")) << what;
    }
}

TEST(SvgRasterize, PngEncodingRoundTrips) {
    // Alphas of 4 to 16 are nearly transparent, so a premultiply and divide on the way would
    // visibly round the colours.
    Texture tex(2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    auto png = EncodePng(tex);
    ASSERT_TRUE(png);
    TexturePtr back = DecodeImage(*png, "rt.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), tex.pixels());
}

} // namespace
