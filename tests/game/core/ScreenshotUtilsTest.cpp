/*
 * Checks the screenshot path from bottom to top: pasting one picture into another, saving a frame
 * as a PNG, and capturing from a render device. Small textures written as rows of letters make the
 * clipping cases readable, while the save tests read the file back through the image decoder and
 * look at single pixels. The capture tests put a fake device and asset source in place, start the
 * task and run one frame before they ask for its result. The last test covers which component
 * counts as the instance once several have been created or destroyed.
 */
#include "game/core/ScreenShoter.h"

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/FolderAssetSource.h"
#include "engine/assets/ImageCodec.h"
#include "engine/render/RenderDevice.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Texture;
using game::ScreenShoter;

// Pixels drawn as letters: each letter is one grey level, '.' is the untouched background.
Texture FromRows(const std::vector<std::string>& rows) {
    // Width comes from the first row, so rows must not be empty and every row must be at least as
    // long as the first.
    int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t v = static_cast<uint8_t>(rows[y][x]);
            uint8_t* p = &t.mutablePixels()[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = v;
            // Background alpha is 77 and letter alpha is 255, so a paste that also copied alpha
            // would show up in the paste test.
            p[3] = rows[y][x] == '.' ? 77 : 255;
        }
    return t;
}

// Reads the red channel alone, which is enough because FromRows writes the same value to red,
// green and blue. Alpha is lost here and has to be checked separately.
std::vector<std::string> ToRows(const Texture& t) {
    std::vector<std::string> rows(t.height(), std::string(t.width(), ' '));
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            rows[y][x] = static_cast<char>(t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4]);
    return rows;
}

TEST(ScreenshotTest, PasteWritesOnlyThePixelsInsideTheShot) {
    const Texture picture = FromRows({"AB", "CD"});
    struct Case {
        int left, top;
        std::vector<std::string> expected;
    };
    // A picture pixel lands at its own position plus left and top. With -1,-1 the pixel D at 1,1
    // lands on 0,0 and the other three fall outside. The offsets 4,0 and 0,3 sit exactly on the
    // far edges and must write nothing. The INT_MAX and INT_MIN pairs catch bounds arithmetic such
    // as left + width that would overflow an int.
    const std::vector<Case> cases = {
        {1, 1, {"....", ".AB.", ".CD."}},
        {-1, -1, {"D...", "....", "...."}},
        {3, 2, {"....", "....", "...A"}},
        {2, 2, {"....", "....", "..AB"}},
        {-2, 0, {"....", "....", "...."}},
        {4, 0, {"....", "....", "...."}},
        {0, -2, {"....", "....", "...."}},
        {0, 3, {"....", "....", "...."}},
        {INT_MAX, INT_MIN, {"....", "....", "...."}},
        {INT_MIN, INT_MAX, {"....", "....", "...."}},
    };
    for (const auto& c : cases) {
        // A fresh shot for each case keeps pixels pasted by one case from showing in the next.
        Texture shot = FromRows({"....", "....", "...."});
        ScreenShoter::Paste(shot, picture, c.left, c.top);
        EXPECT_EQ(ToRows(shot), c.expected) << c.left << "," << c.top;
        for (size_t i = 3; i < shot.pixels().size(); i += 4)
            ASSERT_EQ(shot.pixels()[i], 77) << "the shot's alpha is its own";
    }

    // A picture larger than the shot covers it with its middle.
    Texture shot = FromRows({"...", "..."});
    // The 5x3 picture is shifted by -1,-1 over a 3x2 shot, so the first shot row reads "fghij"
    // from its second letter and becomes "ghi", and the next reads "lmn".
    ScreenShoter::Paste(shot, FromRows({"abcde", "fghij", "klmno"}), -1, -1);
    EXPECT_EQ(ToRows(shot), (std::vector<std::string>{"ghi", "lmn"}));
}

class ScreenshotSaveTest : public testsupport::RuntimeTest {
protected:
    // An RGBA frame of one half-transparent colour.
    static std::vector<uint8_t> Frame(int w, int h) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < w * h; ++i)
            rgba.insert(rgba.end(), {10, 20, 30, 128});
        return rgba;
    }
    // Sets red and alpha alone and relies on green and blue starting at zero, which IsRed
    // requires.
    static Texture Red(int w, int h) {
        Texture t(w, h);
        for (size_t i = 0; i < t.pixels().size(); i += 4) {
            t.mutablePixels()[i] = 255;
            t.mutablePixels()[i + 3] = 255;
        }
        return t;
    }
    // Decodes the saved file again, so the assertions see what reached the disk. Gives null if the
    // file can't be read.
    engine::TexturePtr Load(const std::string& path) {
        auto bytes = engine::ReadFile(path);
        return bytes ? engine::DecodeImage(*bytes, path) : nullptr;
    }
    static bool IsRed(const Texture& t, int x, int y) {
        const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
        return p[0] == 255 && p[1] == 0 && p[2] == 0 && p[3] == 255;
    }
};

// A 4x3 picture in a 10 wide frame starts at column (10 - 4) / 2 = 3 and covers columns 3 to 6.
// Its last row is 499, so it covers rows 497 to 499.
TEST_F(ScreenshotSaveTest, PictureSitsCentredAboveRow500AndTheShotIsOpaque) {
    auto path = ScreenShoter::SaveScreenShot(Frame(10, 520), 10, 520, Red(4, 3));
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, (rt().dataDir() / "screenshot.png").string());
    auto shot = Load(*path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 10);
    ASSERT_EQ(shot->height(), 520);
    for (int y = 0; y < 520; ++y)
        for (int x = 0; x < 10; ++x) {
            bool inPicture = x >= 3 && x < 7 && y >= 497 && y < 500;
            ASSERT_EQ(IsRed(*shot, x, y), inPicture) << x << "," << y;
            // The frame went in with alpha 128, so 255 here shows that the save replaced it,
            // outside the picture as well.
            ASSERT_EQ(shot->pixels()[(static_cast<size_t>(y) * 10 + x) * 4 + 3], 255);
        }

    // A screen shorter than 500 rows leaves the picture outside: nothing is pasted, and the
    // new shot replaces the old file.
    path = ScreenShoter::SaveScreenShot(Frame(6, 40), 6, 40, Red(8, 8));
    ASSERT_TRUE(path);
    shot = Load(*path);
    ASSERT_TRUE(shot);
    // The path is the same as before, so a height of 40 instead of 520 proves that the file was
    // overwritten.
    EXPECT_EQ(shot->height(), 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_FALSE(IsRed(*shot, x, y));
}

TEST_F(ScreenshotSaveTest, AFrameSmallerThanItsSizeIsRefused) {
    engine::LogCapture log;
    // A 4x4 frame holds 64 bytes, but a 5x5 image needs 100. Accepting it would read past the end
    // of the buffer.
    EXPECT_FALSE(ScreenShoter::SaveScreenShot(Frame(4, 4), 5, 5, Red(1, 1)));
    // Here the buffer does match its size, as both are zero, yet an empty image must be refused
    // too. Each refusal logs one error, hence the 2 below.
    EXPECT_FALSE(ScreenShoter::SaveScreenShot({}, 0, 0, Red(1, 1)));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

struct FakeDevice : engine::RenderDevice {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    void BeginFrame(int, int, engine::Color) override {}
    void Draw(const engine::DrawBatch&) override {}
    void EndFrame() override {}
    // With no pixels set it reports failure and leaves the output arguments alone, which stands
    // for a device that can't be read back.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
        if (pixels.empty()) return false;
        rgba = pixels;
        w = width;
        h = height;
        return true;
    }
};

struct FakeAssets : engine::AssetSource {
    engine::TexturePtr picture;
    std::string asked;
    engine::AssetPtr Load(std::string_view path, const std::type_info&) override {
        // Recorded before the comparison, so a test can see the requested path even when the
        // answer is null.
        asked = path;
        return path == ScreenShoter::PicturePath ? picture : nullptr;
    }
};

// The 2x2 picture in an 8x510 frame covers columns 3 and 4 and rows 498 and 499. The assertions
// take two opposite corners and the pixel just left of the picture.
TEST_F(ScreenshotSaveTest, CaptureWaitsForTheFrameThenSaves) {
    FakeDevice device;
    device.pixels = Frame(8, 510);
    device.width = 8;
    device.height = 510;
    FakeAssets assets;
    assets.picture = std::make_shared<Texture>(Red(2, 2));
    engine::SetAssetSource(&assets);

    auto task = ScreenShoter::CaptureScreenShot(&device);
    EXPECT_FALSE(task.IsCompleted());
    rt().RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    auto path = task.Result();
    ASSERT_TRUE(path);
    EXPECT_EQ(assets.asked, ScreenShoter::PicturePath);
    auto shot = Load(*path);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(IsRed(*shot, 3, 498));
    EXPECT_TRUE(IsRed(*shot, 4, 499));
    EXPECT_FALSE(IsRed(*shot, 2, 499));

    // Capturing the log starts after the successful shot, so the count covers the two failures
    // below: first a missing picture, then missing pixels.
    engine::LogCapture log;
    assets.picture = nullptr;
    auto noPicture = ScreenShoter::CaptureScreenShot(&device);
    rt().RunFrame();
    EXPECT_FALSE(noPicture.Result());
    auto noPixels = ScreenShoter::CaptureScreenShot(); // the headless device keeps no pixels
    rt().RunFrame();
    EXPECT_FALSE(noPixels.Result());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    // The source was registered by address, so it is withdrawn before the local object goes away.
    engine::SetAssetSource(nullptr);
}

// The picture the game pastes in is one of its own assets, drawn from its SVG source.
TEST_F(ScreenshotSaveTest, ACaptureWithTheGamesOwnPictureSucceeds) {
    // tests/game/core/ScreenshotUtilsTest.cpp → the project root.
    auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    // Decoders have to be registered before the capture loads the picture, or the project folder's
    // file could not be turned into a texture.
    engine::RegisterAssetDecoders();
    engine::FolderAssetSource project(root);
    engine::SetAssetSource(&project);
    FakeDevice device;
    device.width = 640;
    device.height = 1136;
    device.pixels = Frame(device.width, device.height);

    auto task = ScreenShoter::CaptureScreenShot(&device);
    rt().RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    auto path = task.Result();
    engine::SetAssetSource(nullptr);
    ASSERT_TRUE(path);
    auto shot = Load(*path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 640);
    // Inside the pasted picture the frame's colour is gone; outside it stays.
    auto at = [&](int x, int y) { return &shot->pixels()[(static_cast<size_t>(y) * shot->width() + x) * 4]; };
    // Column 320 is the middle of the 640 wide frame, and 20 rows above the bottom edge is inside
    // the picture. The artwork may change, so the test asks just that the frame's colour is gone.
    const uint8_t* inside = at(320, ScreenShoter::PictureBottom - 20);
    EXPECT_FALSE(inside[0] == 10 && inside[1] == 20 && inside[2] == 30);
    const uint8_t* outside = at(5, 5);
    EXPECT_TRUE(outside[0] == 10 && outside[1] == 20 && outside[2] == 30);
}

TEST_F(ScreenshotSaveTest, TheLastAwakeComponentIsTheInstanceAndOutlivesScenes) {
    EXPECT_EQ(ScreenShoter::instance(), nullptr);
    auto* first = engine::GameObject::Create("Shoter")->AddComponent<ScreenShoter>();
    auto* second = engine::GameObject::Create("Shoter2")->AddComponent<ScreenShoter>();
    EXPECT_EQ(ScreenShoter::instance(), second);
    EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad);
    // Destroying the current instance leaves none: the pointer does not fall back to the first
    // component, although that one still exists.
    engine::Destroy(second->gameObject());
    rt().RunFrame();
    EXPECT_EQ(ScreenShoter::instance(), nullptr);
}

} // namespace
