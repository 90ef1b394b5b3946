// Glyphs as the player sees them: drawn through the offscreen renderer and read back, every row of
// a round digit and of a descender is on screen at every size.

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Png.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/RuntimeFixture.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <string>

using namespace engine;

namespace {

class GlyphPixelTest : public testsupport::RuntimeTest {
protected:
    GlyphPixelTest() {
        auto& screen = Screen::Get();
        screen.width = 640;
        screen.height = 1136;
        screen.safeArea = {0, 0, 640, 1136};
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        label = GameObject::Create("Label", canvas)->AddComponent<Text>();
        label->color = Color::Black();
        label->alignment = TextAnchor::MiddleCenter;
        label->verticalOverflow = VerticalWrapMode::Overflow;
        UISystem::Get().SetDevice(&device);
    }
    ~GlyphPixelTest() override { UISystem::Get().SetDevice(nullptr); }

    // The rows of the frame that hold ink: first and last, -1 when none.
    std::pair<int, int> InkRows() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!device.ReadPixels(rgba, w, h)) return {-1, -1};
        const uint8_t* corner = rgba.data();
        int first = -1, last = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                if (std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) > 30) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
            }
        if (const char* dir = std::getenv("IC_SHOT_DIR")) SavePng(std::string(dir) + "/glyph.png", rgba, w, h);
        return {first, last};
    }

    OffscreenRenderDevice device;
    Text* label = nullptr;
};

// The plain glyph's ink as the font itself draws it: rows from its top to its bottom.
int FontInkRows(int size, char32_t cp) {
    auto& lib = FontLibrary::Get();
    TTF_Font* font = TTF_OpenFont(lib.FacePath(lib.FaceOf(nullptr)).c_str(), size);
    if (!font) return -1;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
    TTF_CloseFont(font);
    return maxy - miny;
}

TEST_F(GlyphPixelTest, RoundDigitsAndDescendersKeepTheirTopAndBottomRowsAtEverySize) {
    for (int size : {18, 24, 28, 30, 36, 40, 48, 60, 72, 100, 160}) {
        for (char32_t cp : {U'0', U'8', U'9', U'g', U'y'}) {
            const std::string text(1, static_cast<char>(cp));
            SCOPED_TRACE("size " + std::to_string(size) + " '" + text + "'");
            label->SetFontSize(size);
            label->transform()->sizeDelta = {3.f * size, 1.f * size};
            label->SetText(text);
            label->SetFontStyle(FontStyle::Normal);
            rt().RunFrames(2);
            const auto [top, bottom] = InkRows();
            ASSERT_GE(top, 0);
            EXPECT_GE(bottom - top + 1, FontInkRows(size, cp)) << "the plain glyph is whole";
            // Bold on the same baseline: heavier all round, so its ink reaches past the plain
            // glyph's at the bottom (the round digit's curve, the descender's tail) and at the top.
            label->SetFontStyle(FontStyle::Bold);
            rt().RunFrames(2);
            const auto [boldTop, boldBottom] = InkRows();
            EXPECT_GT(boldBottom, bottom);
            EXPECT_LT(boldTop, top);
        }
    }
}

} // namespace
