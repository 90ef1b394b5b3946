/*
 * Checks file compression to and from the .lzma format, a 13-byte header followed by coded data,
 * although the packed files are named ".7z". The tests write plain bytes with Put, run Compress on
 * the paths, and compare what Get reads back. They also look into the header itself and cut or
 * alter it to provoke failures. A failed decode must leave the earlier output as it was, and one
 * stream is made with liblzma directly to cover a header without a length.
 */
#include "game/core/Compress.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using game::Compress;

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Get(const fs::path& path) {
    // A file that cannot be read gives "<missing>" rather than an empty string, so it is not
    // mistaken for an empty file.
    return engine::ReadFile(path).value_or("<missing>");
}

uint64_t LE(const std::string& bytes, size_t at, int count) {
    uint64_t v = 0;
    // Reads a little-endian number from its highest byte down. The bytes 00 00 80 00 give
    // 0x00800000, which is 8 << 20. Without the cast to uint8_t, a byte of 0x80 or more could be
    // sign-extended and spoil the bits above it.
    for (int i = count - 1; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

// Text with repeats and a stretch of noise, so the coder has both kinds of input.
std::string Mixed(size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string out;
    while (out.size() < size) {
        if (gen() % 3 == 0)
            for (int i = 0; i < 200; ++i)
                out.push_back(static_cast<char>(gen()));
        else
            out += "一字千金 a stitch in time saves nine; ";
    }
    // The loop adds whole pieces and can overshoot, so the text is cut to the exact size. The
    // fixed seed makes the same bytes on every run.
    out.resize(size);
    return out;
}

class LzmaCompressTest : public ::testing::Test {
protected:
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order of declaration.
    testsupport::TempDir temp;
    fs::path in = temp.path() / "data.bin";
    fs::path packed = temp.path() / "data.bin.7z";
    fs::path out = temp.path() / "out.bin";
    engine::LogCapture log;
};

TEST(LzmaNames, CompressedNames) {
    EXPECT_EQ(Compress::GetCompressFileName("a.txt"), "a.txt.7z");
    EXPECT_EQ(Compress::GetDefaultFileName("a.txt.7z"), "a.txt");
    EXPECT_EQ(Compress::GetDefaultFileName("b.7z.7z"), "b");
    // The ".7z" in the middle goes, and the "x.7" before it and the "z" after it close up into a
    // new ".7z", which is not removed again.
    EXPECT_EQ(Compress::GetDefaultFileName("x.7.7zz"), "x.7z"); // one pass: what remains is kept
    EXPECT_TRUE(Compress::IsCompressFile("b.7z.bak"));
    EXPECT_FALSE(Compress::IsCompressFile("b.7Z"));
    EXPECT_FALSE(Compress::IsCompressFile("b.7"));
}

TEST_F(LzmaCompressTest, RoundTripWithTheLengthInTheHeader) {
    const std::string inputs[] = {"", "x", Mixed(300'000, 1), std::string(100'000, '\0')};
    for (const std::string& data : inputs) {
        Put(in, data);
        ASSERT_TRUE(Compress::CompressFile(in.string())) << data.size();
        std::string coded = Get(packed);
        ASSERT_GE(coded.size(), 13u);
        // The properties byte is (pb * 5 + lp) * 9 + lc, here (2 * 5 + 0) * 9 + 3 = 93, or 0x5d.
        EXPECT_EQ(static_cast<uint8_t>(coded[0]), 0x5d) << "lc 3, lp 0, pb 2";
        EXPECT_EQ(LE(coded, 1, 4), 8u << 20) << "the default dictionary";
        EXPECT_EQ(LE(coded, 5, 8), data.size());
        ASSERT_TRUE(Compress::DecompressFileLZMA(packed, out));
        EXPECT_EQ(Get(out), data) << data.size();
    }
    // The packed file is still that of the last input, the 100,000 zeros. The decompression below
    // relies on this too.
    EXPECT_LT(Get(packed).size(), 1000u) << "zeros compress";

    // Without an output name the ".7z" is taken off.
    fs::remove(in);
    ASSERT_TRUE(Compress::DecompressFile(packed.string()));
    EXPECT_EQ(Get(in), std::string(100'000, '\0'));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LzmaCompressTest, AShorterResultLeavesNoTailOfTheOldFile) {
    Put(in, Mixed(200'000, 2));
    ASSERT_TRUE(Compress::CompressFileLZMA(in, packed));
    const auto longCoded = fs::file_size(packed);
    ASSERT_TRUE(Compress::DecompressFileLZMA(packed, out));

    Put(in, "short");
    ASSERT_TRUE(Compress::CompressFileLZMA(in, packed));
    // If the old file were written over without being cut, its size would not shrink and old bytes
    // would follow the new stream.
    EXPECT_LT(fs::file_size(packed), longCoded);
    ASSERT_TRUE(Compress::DecompressFileLZMA(packed, out));
    EXPECT_EQ(Get(out), "short");

    // The input may be the output.
    ASSERT_TRUE(Compress::CompressFileLZMA(out, out));
    ASSERT_TRUE(Compress::DecompressFileLZMA(out, out));
    EXPECT_EQ(Get(out), "short");
}

TEST_F(LzmaCompressTest, DamagedInputFailsAndKeepsTheOldOutput) {
    Put(in, Mixed(50'000, 3));
    ASSERT_TRUE(Compress::CompressFileLZMA(in, packed));
    const std::string coded = Get(packed);
    std::string hugeDictionary = coded;
    // Byte 4 is the top byte of the dictionary size in bytes 1 to 4, so the size becomes
    // 0x7f800000.
    hugeDictionary[4] = '\x7f'; // about 2 GiB
    // Twelve bytes, one short of a full header.
    std::string noHeader = coded.substr(0, 12);
    std::string badProperties = coded;
    // 0xe1 is 225, the first value past the highest valid one, (4 * 5 + 4) * 9 + 8 = 224.
    badProperties[0] = '\xe1';
    const std::string cases[] = {coded.substr(0, coded.size() / 2), noHeader, hugeDictionary, badProperties};
    for (const std::string& damaged : cases) {
        Put(packed, damaged);
        Put(out, "previous");
        log.Clear();
        EXPECT_FALSE(Compress::DecompressFileLZMA(packed, out)) << damaged.size();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(Get(out), "previous");
        // No temporary file may stay beside the output after a failure.
        EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
    }

    log.Clear();
    EXPECT_FALSE(Compress::CompressFile((temp.path() / "none").string()));
    EXPECT_FALSE(Compress::DecompressFile((temp.path() / "none.7z").string()));
    EXPECT_FALSE(fs::exists(temp.path() / "none.7z"));
    EXPECT_FALSE(fs::exists(temp.path() / "none"));
    EXPECT_FALSE(Compress::CompressFileLZMA(in, temp.path() / "no/folder/x.7z"));
    // One error for each of the three failed calls since the log was cleared.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(LzmaCompressTest, ReadsStreamsOfUnknownLengthWithAnEndMarker) {
    const std::string data = Mixed(20'000, 4);
    lzma_options_lzma options{};
    ASSERT_FALSE(lzma_lzma_preset(&options, 6));
    lzma_stream s = LZMA_STREAM_INIT;
    ASSERT_EQ(lzma_alone_encoder(&s, &options), LZMA_OK);
    // The whole stream is coded by a single call, so the buffer needs room for data that does not
    // shrink, plus the header and the end marker. It is cut to the bytes written afterwards.
    std::string coded(data.size() + 1024, '\0');
    s.next_in = reinterpret_cast<const uint8_t*>(data.data());
    s.avail_in = data.size();
    s.next_out = reinterpret_cast<uint8_t*>(coded.data());
    s.avail_out = coded.size();
    ASSERT_EQ(lzma_code(&s, LZMA_FINISH), LZMA_STREAM_END);
    coded.resize(s.total_out);
    lzma_end(&s);
    // This encoder does not know the length in advance and fills the eight length bytes with 0xff,
    // so the decoder has to find the end by the marker.
    ASSERT_EQ(LE(coded, 5, 8), UINT64_MAX);

    Put(packed, coded);
    ASSERT_TRUE(Compress::DecompressFileLZMA(packed, out));
    EXPECT_EQ(Get(out), data);
}

} // namespace
