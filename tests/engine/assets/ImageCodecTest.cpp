/*
 * Checks that encoded pictures decode to RGBA pixels and that broken or oversized ones are refused
 * with an error naming them. The inputs are built in memory: libpng writes valid PNGs, and helpers
 * then overwrite header bytes to declare other sizes, or assemble the start of a JPEG by hand.
 * That way a header can claim millions of pixels while the input stays tiny.
 */
#include "engine/assets/ImageCodec.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A PNG of the given layout, written by libpng's own writer.
std::string Png(int w, int h, png_uint_32 format, const std::vector<uint8_t>& samples) {
    // libpng checks the version field, so it is set before the first call. The samples must hold w
    // * h pixels in the given format, since a row stride of 0 means rows packed without gaps.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = format;
    png_alloc_size_t size = 0;
    // This is a macro that takes image and size by name and fills in size. The first pass finds
    // the bytes needed, the second writes them.
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, samples.data(), 0, nullptr));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, samples.data(), 0, nullptr));
    out.resize(size);
    return out;
}

uint32_t Crc32(const std::string& bytes) {
    // The bitwise CRC that PNG chunks use. 0u - (crc & 1u) is all ones when the low bit is set and
    // zero otherwise, so the polynomial is mixed in just for set bits, without a branch.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites width bytes in place, highest byte first, so they must already exist. For example,
// 8000 is 0x1F40 and becomes 00 00 1F 40 at width 4.
void PutBig(std::string& bytes, size_t at, uint32_t v, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * (width - 1 - i))) & 0xFF);
}

// A small PNG whose header declares w x h (its checksum mended): the pixels never match it.
std::string PngDeclaring(uint32_t w, uint32_t h) {
    std::string png = Png(1, 1, PNG_FORMAT_GRAY, {7});
    // After the 8-byte signature and a 4-byte length, the chunk type starts at 12, the width at
    // 16, the height at 20 and the checksum at 29. The checksum covers type and data, 4 + 13 = 17
    // bytes, so it has to be computed after both sizes are in place.
    PutBig(png, 16, w, 4);
    PutBig(png, 20, h, 4);
    PutBig(png, 29, Crc32(png.substr(12, 17)), 4);
    return png;
}

// The start of a JPEG: its frame header declares w x h, and nothing follows.
std::string JpegDeclaring(uint16_t w, uint16_t h) {
    std::string jpeg = "\xFF\xD8\xFF\xC0";
    // The explicit length is needed because the literal starts with a zero byte, which would
    // otherwise end the string at once. The segment length 0x0011 is 17: 2 for itself, 1 for the
    // precision, 4 for the sizes, 1 for the component count and 3 x 3 for the components.
    jpeg += std::string("\x00\x11\x08", 3);
    std::string size(4, '\0');
    // JPEG stores the height before the width.
    PutBig(size, 0, h, 2);
    PutBig(size, 2, w, 2);
    jpeg += size;
    jpeg += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return jpeg;
}

// Every layout comes out as RGBA rows, top row first.
TEST(ImageCodec, PngLayoutsDecodeToRgba) {
    struct Case {
        const char* what;
        std::string png;
        std::vector<uint8_t> rgba;
    };
    // The grey and alpha case has a pixel with alpha 0 that keeps its grey of 200, so colours are
    // not multiplied by alpha.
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

TEST(ImageCodec, APictureDeclaringTooManyPixelsIsRefusedBeforeDecoding) {
    // The cases separate a large area from a long side: 8000 x 8000 is 64,000,000 pixels, while
    // 65535 x 1 has few pixels and is refused all the same.
    const std::pair<const char*, std::string> cases[] = {
        {"PNG of 8000 x 8000", PngDeclaring(8000, 8000)},
        {"PNG of 8192 x 4097", PngDeclaring(8192, 4097)},
        {"JPEG of 8000 x 8000", JpegDeclaring(8000, 8000)},
        {"JPEG of 65535 x 1", JpegDeclaring(65535, 1)},
    };
    for (const auto& [what, bytes] : cases) {
        LogCapture log;
        EXPECT_FALSE(DecodeImage(bytes, "huge.png")) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "huge.png is too large")) << what;
    }
    // Within the bound, the same header is read as far as the missing pixels.
    LogCapture log;
    EXPECT_FALSE(DecodeImage(PngDeclaring(2, 2), "small.png"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "too large"));
}

} // namespace
