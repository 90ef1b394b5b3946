/*
 * Checks how length, rate and channel count are read from the bytes of mp3, wav and ogg sounds,
 * and how the registered asset decoders turn sounds into clips. Small builders assemble most
 * streams in memory, so the expected numbers follow from the builders' arguments; one test reads
 * real files from the source tree instead. The fixture near the end installs the silent back end
 * and registers the decoders, then finds them by path and type through AssetLoaders.
 */
#include "engine/audio/AudioFileInfo.h"
#include "engine/AssetLoaders.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace engine;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

fs::path SourceDir() {
    // A variable that is set but empty counts as unset. The fallback strips the file name and
    // three directories from this file's path, so moving the file to another depth breaks it.
    if (const char* env = std::getenv("IC_SOURCE_DIR"); env && *env) return env;
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

// An unreadable file comes back as an empty string, so callers must check for that before
// decoding.
std::string ReadAudio(const std::string& name) {
    auto bytes = ReadFile(SourceDir() / "Assets/Res/Audios" / name);
    return bytes ? *bytes : std::string();
}

// ---- mp3: streams of empty frames built byte by byte ----

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, joint stereo, no padding: 417 bytes, 1152 samples.
std::string Frame() {
    // 144 * 128000 / 44100 = 417.96, cut to 417 because there is no padding byte.
    std::string f(417, '\0');
    f[0] = '\xFF';
    f[1] = '\xFB';
    f[2] = '\x90';
    f[3] = '\x44';
    return f;
}

// The encoder's info frame: `frames` audio frames follow, with gapless delay and padding.
std::string InfoFrame(uint32_t frames, int delay, int padding) {
    std::string f = Frame();
    // The tag sits after the 4 header bytes and the 32 bytes of side information of an MPEG-1
    // stereo frame; readers look for it at this offset.
    size_t x = 4 + 32;
    f.replace(x, 4, "Info");
    // The flags decide the layout that follows: with the count alone, the next field starts at x +
    // 12. Setting further flags would move it.
    f[x + 7] = 1; // flags: frame count only
    for (int i = 0; i < 4; ++i)
        f[x + 8 + i] = static_cast<char>(frames >> (24 - 8 * i));
    size_t lame = x + 12;
    f.replace(lame, 9, "LAME3.100");
    // Delay and padding take 12 bits each, packed into three bytes, so neither may exceed 4095.
    // For 576 (0x240) and 1000 (0x3E8) the bytes are 24 03 E8.
    f[lame + 21] = static_cast<char>(delay >> 4);
    f[lame + 22] = static_cast<char>((delay & 0xF) << 4 | padding >> 8);
    f[lame + 23] = static_cast<char>(padding & 0xFF);
    return f;
}

std::string Frames(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += Frame();
    return s;
}

// The size field holds 7 bits a byte with the top bit clear: 300 = 2 * 128 + 44 is written as 00
// 00 02 2C. It leaves out the 10 header bytes. The zero bytes are appended one by one because a
// plain literal would end at the first.
std::string Id3v2(size_t bodySize) {
    std::string h = "ID3\x03";
    h += '\0';
    h += '\0';
    for (int shift : {21, 14, 7, 0})
        h += static_cast<char>((bodySize >> shift) & 0x7F);
    return h + std::string(bodySize, 'x');
}

TEST(AudioFileInfo, Mp3LengthFromFrames) {
    // 3 + 125 makes the fixed 128 bytes of an ID3v1 tag.
    std::string id3v1 = "TAG" + std::string(125, ' ');
    struct Case {
        const char* what;
        std::string bytes;
        int64_t frames; // -1: not an mp3
    };
    // The info frame holds no sound of its own, so ten frames in that stream count as nine: 10368
    // - 576 - 1000 = 8792. The stray case starts with a valid header, but its 61 bytes cannot hold
    // the 417 that header promises.
    const Case cases[] = {
        {"plain frames", Frames(10), 10 * 1152},
        {"tag in front", Id3v2(300) + Frames(4), 4 * 1152},
        {"tag at the end", Frames(4) + id3v1, 4 * 1152},
        {"info frame with gapless trim", InfoFrame(9, 576, 1000) + Frames(9), 9 * 1152 - 576 - 1000},
        {"junk between frames", Frames(3) + "junk\xFF\xE0" + Frames(3), 6 * 1152},
        {"cut-off last frame", Frames(5) + Frame().substr(0, 100), 5 * 1152},
        {"stray sync bits are not a frame", std::string("\xFF\xFB\x90\x44garbage") + std::string(50, 'z'),
         -1},
        {"empty", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto info = ReadMp3Info(c.bytes);
        if (c.frames < 0) {
            EXPECT_FALSE(info.has_value());
            continue;
        }
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->frames, c.frames);
        EXPECT_EQ(info->frequency, 44100);
        EXPECT_EQ(info->channels, 2);
    }
}

// ---- wav ----

std::string Le(uint32_t v, int bytes) {
    // Lowest byte first. Bits beyond the asked number of bytes are dropped, so a value must fit
    // its field.
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>(v >> (8 * i));
    return s;
}

// Makes 16-bit PCM, so a stereo frame is a block of 4 bytes. The stated data size is written as
// given and may disagree with the real dataFrames * block bytes. Whatever is passed as `before`
// goes in raw and must already be whole, padded chunks.
std::string Wav(int frequency, int channels, uint32_t dataFrames, uint32_t statedDataSize,
                std::string before = "") {
    int block = channels * 2;
    std::string fmt =
        Le(1, 2) + Le(channels, 2) + Le(frequency, 4) + Le(frequency * block, 4) + Le(block, 2) + Le(16, 2);
    std::string body = "WAVE" + before + "fmt " + Le(16, 4) + fmt + "data" + Le(statedDataSize, 4) +
                       std::string(dataFrames * block, '\0');
    return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

TEST(AudioFileInfo, WavLengthFromTheDataChunk) {
    // 11025 mono frames are 22050 bytes, and 11025 / 22050 Hz is half a second.
    auto plain = ReadWavInfo(Wav(22050, 1, 11025, 22050));
    ASSERT_TRUE(plain.has_value());
    EXPECT_DOUBLE_EQ(plain->length(), 0.5);

    // An odd-sized chunk before the format is padded to an even size.
    auto odd = ReadWavInfo(Wav(8000, 2, 800, 3200, "LIST" + Le(3, 4) + "abc\0"s));
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->frames, 800);
    EXPECT_EQ(odd->channels, 2);

    // A streamed file states no real size: what is there is what plays.
    auto streamed = ReadWavInfo(Wav(8000, 1, 400, 0xFFFFFFFF));
    ASSERT_TRUE(streamed.has_value());
    EXPECT_EQ(streamed->frames, 400);

    // The s suffix keeps the zero bytes; a plain literal would be cut at the first one.
    EXPECT_FALSE(ReadWavInfo("RIFF\0\0\0\0WAVEdata\0\0\0\0"s).has_value()); // data before format
}

// ---- ogg ----

std::string OggPage(uint32_t serial, int64_t granule, const std::string& packet) {
    std::string p = "OggS";
    p += '\0';
    p += '\0';
    p += Le(static_cast<uint32_t>(granule), 4) + Le(static_cast<uint32_t>(granule >> 32), 4);
    p += Le(serial, 4) + Le(0, 4) + Le(0, 4);
    p += '\x01';
    p += static_cast<char>(packet.size());
    return p + packet;
}

TEST(AudioFileInfo, OggLengthFromTheLastPosition) {
    std::string vorbisId = "\x01vorbis"s + Le(0, 4) + '\x02' + Le(44100, 4) + std::string(13, '\0');
    // Stream 7 last states position 66150, and 66150 / 44100 = 1.5 s. Page 9 belongs to another
    // stream and must not count, and -1 means that no packet ends on that page, so it is no
    // position.
    std::string vorbis = OggPage(7, 0, vorbisId) + OggPage(7, 44100, "audio") + OggPage(9, 999999, "other") +
                         OggPage(7, 66150, "audio") + OggPage(7, -1, "unfinished");
    auto v = ReadOggInfo(vorbis);
    ASSERT_TRUE(v.has_value());
    EXPECT_DOUBLE_EQ(v->length(), 1.5);
    EXPECT_EQ(v->channels, 2);

    // Opus counts at 48 kHz and skips its pre-roll.
    std::string opusHead = "OpusHead\x01\x01"s + Le(312, 2) + Le(16000, 4) + std::string(3, '\0');
    // (48312 - 312) / 48000 = 1.0 s. The 16000 in the header is the rate of the original input and
    // plays no part in the length.
    auto o = ReadOggInfo(OggPage(3, 0, opusHead) + OggPage(3, 48312, "audio"));
    ASSERT_TRUE(o.has_value());
    EXPECT_DOUBLE_EQ(o->length(), 1.0);

    // The literal is split because the F of FLAC would otherwise be read as part of the hex
    // escape.
    EXPECT_FALSE(ReadOggInfo(OggPage(3, 0,
                                     "\x7F"
                                     "FLAC"))
                     .has_value());
}

// ---- the committed sounds through the asset decoders ----

class AudioDecoderTest : public testsupport::RuntimeTest {
protected:
    AudioDecoderTest() {
        AudioSystem::Get().UseBackend(std::make_unique<SilentAudioBackend>());
        RegisterAudioDecoders();
    }
    // Null covers both a missing decoder and one that refused the bytes, so a test for refusal has
    // to check the lookup separately.
    AudioClipPtr Decode(const std::string& bytes, const std::string& path) {
        auto* decoder = AssetLoaders::Get().Find(path, typeid(AudioClip));
        if (!decoder) return nullptr;
        return std::dynamic_pointer_cast<AudioClip>((*decoder)(bytes, path));
    }
};

TEST_F(AudioDecoderTest, SilentDecodeReadsTheLengthOfGeneratedSounds) {
    // The generator makes an effect of N s into N + 0.25 s (its room's tail) and the home
    // music eight bars of four beats at 72 a minute.
    struct Case {
        const char* name;
        double seconds;
    };
    // The music comes to 32 beats * 60 / 72 = 26.667 s; the effects are 0.15 and 0.7 s plus the
    // tail.
    for (const Case& c : {Case{"countdown", 0.4}, Case{"combo1", 0.95}, Case{"bg_main", 8 * 4 * 60.0 / 72}}) {
        SCOPED_TRACE(c.name);
        std::string path = std::string("Assets/Res/Audios/") + c.name + ".mp3";
        std::string bytes = ReadAudio(std::string(c.name) + ".mp3");
        ASSERT_FALSE(bytes.empty()) << "missing " << path;
        auto clip = Decode(bytes, path);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), c.seconds, 0.001);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->path, path);
        EXPECT_EQ(clip->chunk(), nullptr); // nothing decoded for a device that is not there
    }
}

TEST_F(AudioDecoderTest, RegisteredForEachKindAndRejectsWhatItCannotTime) {
    // The upper-case extension shows that the lookup ignores case.
    for (const char* path : {"a.mp3", "b.OGG", "c.wav"})
        EXPECT_NE(AssetLoaders::Get().Find(path, typeid(AudioClip)), nullptr) << path;
    auto wav = Decode(Wav(8000, 1, 2000, 4000), "Assets/x.wav");
    ASSERT_TRUE(wav);
    EXPECT_DOUBLE_EQ(wav->length(), 0.25);

    LogCapture log;
    EXPECT_EQ(Decode("not a sound", "Assets/broken.mp3"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.mp3"));
}

} // namespace
