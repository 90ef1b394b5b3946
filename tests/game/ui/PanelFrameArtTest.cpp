// The window panel's frame, as the packer rasterises it: one unbroken red band round the edge,
// the corner pieces joined to it without a notch of paper between.

#include "engine/assets/ImageCodec.h"
#include "engine/render/Texture.h"
#include "tests/game/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

bool IsFrame(const engine::Texture& tex, int x, int y) {
    const auto& px = tex.pixels();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(tex.width()) + static_cast<size_t>(x)) * 4;
    return px[i + 3] > 230 && px[i] > 120 && px[i + 1] < 90 && px[i + 2] < 90;
}

TEST(PanelFrameArt, TheFrameIsOneSolidBandFromCornerToCorner) {
    std::ifstream in(uitest::ProjectRoot() / "Assets/Res/Textures/Common/panel.svg", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    engine::TexturePtr tex = engine::RasterizeSvg(bytes.str(), "panel.svg");
    ASSERT_TRUE(tex);
    const int w = tex->width(), h = tex->height();
    // Along each side past the rounded corners, the outermost pixels are frame, at least three deep:
    // a corner piece that stops short of the edge, or a hairline band beside it, leaves paper or
    // a half-covered pixel there.
    const int corner = w / 6;
    for (int t = corner; t < w - corner; ++t)
        for (int depth = 0; depth < 3; ++depth) {
            EXPECT_TRUE(IsFrame(*tex, t, depth)) << "top, x " << t << " depth " << depth;
            EXPECT_TRUE(IsFrame(*tex, t, h - 1 - depth)) << "bottom, x " << t << " depth " << depth;
        }
    for (int t = corner; t < h - corner; ++t)
        for (int depth = 0; depth < 3; ++depth) {
            EXPECT_TRUE(IsFrame(*tex, depth, t)) << "left, y " << t << " depth " << depth;
            EXPECT_TRUE(IsFrame(*tex, w - 1 - depth, t)) << "right, y " << t << " depth " << depth;
        }
}

} // namespace
