// The rank figures as the packer rasterises them: each rank's outline (hat, held object, badge,
// beard) differs from the one before it, so a rank-up shows even to a player who does not
// notice a robe's colour.

#include "engine/assets/ImageCodec.h"
#include "engine/render/Texture.h"
#include "tests/game/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Where the figure's ink lines are: opaque, dark pixels.
std::vector<bool> InkOf(int rank, int& w, int& h) {
    const auto path = uitest::ProjectRoot() / ("Assets/Res/Textures/Home/Heroes/hero_" + std::to_string(rank) + ".svg");
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    engine::TexturePtr tex = engine::RasterizeSvg(bytes.str(), path.string());
    if (!tex) return {};
    w = tex->width();
    h = tex->height();
    std::vector<bool> ink;
    const auto& px = tex->pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        ink.push_back(px[i + 3] > 200 && px[i] < 70 && px[i + 1] < 70 && px[i + 2] < 70);
    return ink;
}

TEST(RankFigureArt, EachRankChangesTheOutlineNotOnlyTheColours) {
    int w = 0, h = 0;
    std::vector<bool> before = InkOf(1, w, h);
    ASSERT_FALSE(before.empty());
    for (int rank = 2; rank <= 14; ++rank) {
        int rw = 0, rh = 0;
        std::vector<bool> ink = InkOf(rank, rw, rh);
        ASSERT_EQ(ink.size(), before.size()) << "hero_" << rank << " has another size";
        size_t changed = 0;
        for (size_t i = 0; i < ink.size(); ++i) changed += ink[i] != before[i];
        // Over 1 in 80 pixels, about a hat's lines: a re-coloured copy changes next to none.
        EXPECT_GT(changed, ink.size() / 80) << "hero_" << rank - 1 << " and hero_" << rank;
        before = std::move(ink);
    }
}

} // namespace
