#include "engine/assets/ImageCodec.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A PNG of the given layout, written by libpng's own writer.
std::string Png(int w, int h, png_uint_32 format, const std::vector<uint8_t>& samples) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = format;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, samples.data(), 0, nullptr));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, samples.data(), 0, nullptr));
    out.resize(size);
    return out;
}

// Every layout comes out as RGBA rows, top row first.
TEST(ImageCodec, PngLayoutsDecodeToRgba) {
    struct Case {
        const char* what;
        std::string png;
        std::vector<uint8_t> rgba;
    };
    const Case cases[] = {
        {"grey",
         Png(3, 1, PNG_FORMAT_GRAY, {0, 128, 255}),
         {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}},
        {"grey and alpha", Png(1, 2, PNG_FORMAT_GA, {200, 0, 10, 255}), {200, 200, 200, 0, 10, 10, 10, 255}},
        {"colour and alpha, two rows",
         Png(1, 2, PNG_FORMAT_RGBA, {1, 2, 3, 4, 5, 6, 7, 8}),
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"colour without alpha", Png(2, 1, PNG_FORMAT_RGB, {9, 8, 7, 6, 5, 4}), {9, 8, 7, 255, 6, 5, 4, 255}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        TexturePtr tex = DecodeImage(c.png, "case.png");
        ASSERT_TRUE(tex) << c.what;
        EXPECT_EQ(tex->pixels(), c.rgba) << c.what;
        EXPECT_TRUE(log.messages().empty()) << c.what;
    }
}

TEST(ImageCodec, BrokenOrOversizedPngIsRefusedWithItsName) {
    const std::string good = Png(2, 2, PNG_FORMAT_RGBA, std::vector<uint8_t>(16, 100));
    std::string badCrc = good;
    badCrc[29] ^= 0x55; // inside the header's checksum
    const std::pair<const char*, std::string> cases[] = {
        {"signature only", good.substr(0, 8)},
        {"cut in the pixel data", good.substr(0, good.size() - 20)},
        {"header checksum wrong", badCrc},
        // Refused on its header, before the pixels are allocated.
        {"wider than any picture", Png(9000, 1, PNG_FORMAT_GRAY, std::vector<uint8_t>(9000, 7))},
    };
    for (const auto& [what, bytes] : cases) {
        LogCapture log;
        EXPECT_FALSE(DecodeImage(bytes, "bad.png")) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.png")) << what;
    }
}

} // namespace
