/*
 * Works out rate, channel count and decoded length of mp3, wav and ogg data by walking the
 * container's structure, without decoding sound. ReadAudioFileInfo() picks a reader by extension.
 * The mp3 reader skips tags, finds a confirmed frame, then trusts an encoder's info frame or else
 * counts frames; the wav reader walks chunks up to the sample data; the ogg reader follows one
 * stream's pages to its last position. The readers keep no state between calls and return nullopt
 * when the format cannot be established.
 */
#include "engine/audio/AudioFileInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

// Does no range check, so callers compare the offset with the size first. The cast keeps bytes
// from 0x80 up from turning negative where char is signed.
uint8_t At(std::string_view b, size_t i) {
    return static_cast<uint8_t>(b[i]);
}
uint32_t Be32(std::string_view b, size_t i) {
    return uint32_t(At(b, i)) << 24 | uint32_t(At(b, i + 1)) << 16 | uint32_t(At(b, i + 2)) << 8 |
           At(b, i + 3);
}
uint16_t Le16(std::string_view b, size_t i) {
    return static_cast<uint16_t>(At(b, i) | At(b, i + 1) << 8);
}
uint32_t Le32(std::string_view b, size_t i) {
    return uint32_t(Le16(b, i)) | uint32_t(Le16(b, i + 2)) << 16;
}
uint64_t Le64(std::string_view b, size_t i) {
    return uint64_t(Le32(b, i)) | uint64_t(Le32(b, i + 4)) << 32;
}
// The size test comes first because substr() throws when its start lies past the end; callers may
// therefore pass an offset beyond the data.
bool Has(std::string_view b, size_t i, std::string_view tag) {
    return i + tag.size() <= b.size() && b.substr(i, tag.size()) == tag;
}

// ---- MPEG audio ----

struct Mp3Frame {
    int version = 0; // 1, 2, or 25 for 2.5
    int layer = 0;
    int frequency = 0;
    int channels = 0;
    int bytes = 0;
    int samples = 0;
    int sideInfo = 0; // layer III side information after the header

    // Bit rate and channel mode are left out, since frames of one variable-rate stream may differ
    // in them.
    bool SameStream(const Mp3Frame& o) const {
        return version == o.version && layer == o.layer && frequency == o.frequency;
    }
};

// Reads the four-byte header at i and derives the frame's size and sample count from it. Reserved
// field values are refused, which also keeps the table lookups below in range.
std::optional<Mp3Frame> ParseFrame(std::string_view b, size_t i) {
    if (i + 4 > b.size()) return std::nullopt;
    uint8_t h1 = At(b, i + 1), h2 = At(b, i + 2), h3 = At(b, i + 3);
    if (At(b, i) != 0xFF || (h1 & 0xE0) != 0xE0) return std::nullopt;
    int versionBits = (h1 >> 3) & 3, layerBits = (h1 >> 1) & 3;
    int rateIndex = h2 >> 4, freqIndex = (h2 >> 2) & 3, padding = (h2 >> 1) & 1;
    // Free-format streams (rate index 0) carry no frame length; nothing we ship uses them.
    if (versionBits == 1 || layerBits == 0 || rateIndex == 0 || rateIndex == 15 || freqIndex == 3)
        return std::nullopt;

    static constexpr std::array<std::array<int, 15>, 5> kRates = {{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // v1 layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // v1 layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // v1 layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // v2 layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // v2 layers II, III
    }};
    static constexpr std::array<int, 3> kFrequencies = {44100, 48000, 32000};

    Mp3Frame f;
    // Version bits 3 mean MPEG 1, 2 mean MPEG 2 and 0 mean 2.5; 1 was refused above.
    f.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    // Layer bits run backwards: 3 is layer I, 1 is layer III.
    f.layer = 4 - layerBits;
    // Version 2 halves the base rate and 2.5 quarters it: 44100 becomes 22050 or 11025.
    f.frequency = kFrequencies[freqIndex] / (f.version == 1 ? 1 : f.version == 2 ? 2 : 4);
    f.channels = (h3 >> 6) == 3 ? 1 : 2;
    int table = f.version == 1 ? f.layer - 1 : f.layer == 1 ? 3 : 4;
    int kbps = kRates[table][rateIndex];
    if (f.layer == 1) {
        f.samples = 384;
        f.bytes = (12 * kbps * 1000 / f.frequency + padding) * 4;
    } else {
        f.samples = f.layer == 3 && f.version != 1 ? 576 : 1152;
        // Version 1 layer III at 128 kbps and 44100 Hz: 1152 / 8 * 128 * 1000 / 44100 rounds down
        // to 417 bytes, or 418 with padding. An error of one byte here would make the next header
        // be missed.
        f.bytes = f.samples / 8 * kbps * 1000 / f.frequency + padding;
    }
    if (f.layer == 3) f.sideInfo = f.version == 1 ? (f.channels == 1 ? 17 : 32) : (f.channels == 1 ? 9 : 17);
    return f;
}

// A frame that the next frame confirms (or that ends the file), so stray sync bits in a tag or
// in damaged data do not count.
bool Confirmed(std::string_view b, size_t i, const Mp3Frame& f) {
    // When the frame runs past the end of the data, ParseFrame() finds no header there and the
    // frame stays unconfirmed.
    size_t next = i + f.bytes;
    if (next == b.size() || Has(b, next, "TAG") || Has(b, next, "ID3")) return true;
    auto n = ParseFrame(b, next);
    return n && n->SameStream(f);
}

// Returns the offset after any leading tags, several in a row included. A tag claiming more than
// the file holds gives an offset past the end, which callers must check.
size_t SkipId3v2(std::string_view b) {
    size_t pos = 0;
    while (Has(b, pos, "ID3") && pos + 10 <= b.size()) {
        // The size is stored in four bytes of seven bits each: 0, 0, 2, 1 means 2 * 128 + 1 = 257,
        // and the tag then ends 267 bytes after its start. The ten header bytes and an optional
        // ten-byte footer are not included in it.
        size_t size = (At(b, pos + 6) & 0x7F) << 21 | (At(b, pos + 7) & 0x7F) << 14 |
                      (At(b, pos + 8) & 0x7F) << 7 | (At(b, pos + 9) & 0x7F);
        bool footer = At(b, pos + 5) & 0x10;
        pos += 10 + size + (footer ? 10 : 0);
    }
    return pos;
}

// Frame count and gapless trim from an encoder's info frame: -1 frames when there is none.
struct InfoFrame {
    int64_t frames = -1;
    int delay = 0;
    int padding = 0;
};

// Looks inside the first audio frame, where encoders leave a summary in place of sound. The Xing
// or Info block follows the side information, so its offset depends on version and channels.
InfoFrame ReadInfoFrame(std::string_view b, size_t i, const Mp3Frame& f) {
    InfoFrame info;
    size_t end = std::min(b.size(), i + f.bytes);
    size_t x = i + 4 + f.sideInfo;
    if (f.layer == 3 && (Has(b, x, "Xing") || Has(b, x, "Info")) && x + 8 <= end) {
        uint32_t flags = Be32(b, x + 4);
        size_t p = x + 8;
        // The flag bits say which optional fields are present, and p has to step over each one
        // present to reach the extension: 4 bytes of frame count, 4 of byte count, 100 of seek
        // table, 4 of quality. With all four it starts 120 bytes after x.
        if (flags & 1) {
            if (p + 4 > end) return info;
            info.frames = Be32(b, p);
            p += 4;
        }
        if (flags & 2) p += 4;
        if (flags & 4) p += 100;
        if (flags & 8) p += 4;
        // The encoder's extension: 12 bits of start delay and 12 of end padding, in samples.
        if ((Has(b, p, "LAME") || Has(b, p, "Lavc") || Has(b, p, "Lavf")) && p + 24 <= end) {
            // The middle byte is shared between the two values: 0x24, 0x04, 0x50 give a delay of
            // 0x240 = 576 and a padding of 0x450 = 1104.
            info.delay = At(b, p + 21) << 4 | At(b, p + 22) >> 4;
            info.padding = (At(b, p + 22) & 0x0F) << 8 | At(b, p + 23);
        }
        return info;
    }
    // VBRI sits 32 bytes after the header whatever the side information's size. No trim is read
    // from it, so delay and padding stay 0.
    size_t v = i + 4 + 32;
    if (Has(b, v, "VBRI") && v + 18 <= end) info.frames = Be32(b, v + 14);
    return info;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower() is undefined for negative values other than
    // EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

std::optional<AudioFileInfo> ReadMp3Info(std::string_view b) {
    size_t pos = SkipId3v2(b);
    std::optional<Mp3Frame> first;
    for (; pos + 4 <= b.size(); ++pos) {
        first = ParseFrame(b, pos);
        if (first && Confirmed(b, pos, *first)) break;
        // Drops an unconfirmed candidate, so that running out of data leaves first empty.
        first.reset();
    }
    if (!first) return std::nullopt;

    AudioFileInfo out;
    out.frequency = first->frequency;
    out.channels = first->channels;
    InfoFrame info = ReadInfoFrame(b, pos, *first);
    if (info.frames >= 0) {
        // 100 frames of 1152 samples with the trim 576 and 1104 give 115200 - 1680 = 113520. The
        // info frame itself is not part of the stored count.
        out.frames = std::max<int64_t>(0, info.frames * first->samples - info.delay - info.padding);
        return out;
    }
    // No info frame: count whole frames; a cut-off last frame decodes to nothing.
    while (pos + 4 <= b.size()) {
        auto f = ParseFrame(b, pos);
        if (f && f->SameStream(*first)) {
            if (pos + f->bytes > b.size()) break;
            out.frames += f->samples;
            pos += f->bytes;
            continue;
        }
        // Lost sync: look for the next confirmed frame of the same stream.
        size_t next = pos + 1;
        for (; next + 4 <= b.size(); ++next) {
            auto g = ParseFrame(b, next);
            if (g && g->SameStream(*first) && Confirmed(b, next, *g)) break;
        }
        // If nothing was found, next is within four bytes of the end and the outer loop stops, as
        // it does after a trailing tag.
        pos = next;
    }
    return out;
}

std::optional<AudioFileInfo> ReadWavInfo(std::string_view b) {
    if (!Has(b, 0, "RIFF") || !Has(b, 8, "WAVE")) return std::nullopt;
    int channels = 0, frequency = 0, blockAlign = 0;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        uint32_t size = Le32(b, pos + 4);
        size_t body = pos + 8;
        if (Has(b, pos, "fmt ") && body + 16 <= b.size()) {
            channels = Le16(b, body + 2);
            frequency = static_cast<int>(Le32(b, body + 4));
            blockAlign = Le16(b, body + 12);
        } else if (Has(b, pos, "data")) {
            // The format chunk has to come before the data chunk; without usable values from it
            // the byte count cannot be turned into frames.
            if (channels <= 0 || frequency <= 0 || blockAlign <= 0) return std::nullopt;
            // A streamed file may state a size past its end; what is there is what plays.
            size_t available = std::min<size_t>(size, b.size() - body);
            return AudioFileInfo{frequency, channels, static_cast<int64_t>(available / blockAlign)};
        }
        // Chunks are padded to an even length that the size field leaves out: a 5-byte body
        // advances by 8 + 5 + 1 = 14.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

// Walks from page to page by computed sizes without searching for lost sync. The first page fixes
// the stream, rate and channels; later pages of that stream move the end position forward.
std::optional<AudioFileInfo> ReadOggInfo(std::string_view b) {
    std::optional<uint32_t> serial;
    AudioFileInfo out;
    int preSkip = 0;
    int64_t lastGranule = -1;
    for (size_t pos = 0; pos + 27 <= b.size();) {
        if (!Has(b, pos, "OggS")) return std::nullopt;
        int segments = At(b, pos + 26);
        size_t header = pos + 27 + segments;
        // A page header cut off by the end of the file ends the walk but keeps the length found so
        // far.
        if (header > b.size()) break;
        size_t body = 0;
        // The body size is the sum of the segment table's bytes: entries 255 and 45 make 300.
        for (int s = 0; s < segments; ++s)
            body += At(b, pos + 27 + s);
        uint32_t pageSerial = Le32(b, pos + 14);
        auto granule = static_cast<int64_t>(Le64(b, pos + 6));
        if (!serial) {
            // The first page opens the first stream with its identification header.
            serial = pageSerial;
            if (Has(b, header, "\x01vorbis") && header + 16 <= b.size()) {
                out.channels = At(b, header + 11);
                out.frequency = static_cast<int>(Le32(b, header + 12));
            } else if (Has(b, header, "OpusHead") && header + 12 <= b.size()) {
                out.channels = At(b, header + 9);
                preSkip = Le16(b, header + 10);
                out.frequency = 48000; // Opus positions count at 48 kHz whatever the input rate
            } else {
                return std::nullopt;
            }
        } else if (pageSerial == *serial && granule >= 0 && header + body <= b.size()) {
            lastGranule = granule;
        }
        pos = header + body;
    }
    if (!serial || out.frequency <= 0 || out.channels <= 0) return std::nullopt;
    // Opus positions include the samples skipped at the start: 48312 with a pre-skip of 312 leaves
    // 48000 frames, one second. With no position seen the result is 0.
    out.frames = std::max<int64_t>(0, lastGranule - preSkip);
    return out;
}

std::optional<AudioFileInfo> ReadAudioFileInfo(std::string_view bytes, std::string_view extension) {
    std::string ext = Lower(extension);
    if (ext == "mp3") return ReadMp3Info(bytes);
    if (ext == "wav") return ReadWavInfo(bytes);
    if (ext == "ogg") return ReadOggInfo(bytes);
    return std::nullopt;
}

} // namespace engine
