#pragma once
// The length of a sound file read from its headers alone, without a decoder or an audio
// device: what a silent run needs to time its sounds exactly.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct AudioFileInfo {
    int frequency = 0; // sample frames a second
    int channels = 0;
    int64_t frames = 0; // sample frames the file decodes to
    double length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0; }
};

// `extension` is "mp3", "ogg" or "wav" (any case); none when the bytes are not that kind.
std::optional<AudioFileInfo> ReadAudioFileInfo(std::string_view bytes, std::string_view extension);

std::optional<AudioFileInfo> ReadMp3Info(std::string_view bytes);
std::optional<AudioFileInfo> ReadWavInfo(std::string_view bytes);
std::optional<AudioFileInfo> ReadOggInfo(std::string_view bytes);

} // namespace engine
