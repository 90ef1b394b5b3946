#pragma once
// A decoded sound. Its length is always known; where an audio device is open it also holds the
// samples converted to the device's format, ready for the mixer.

#include "engine/Asset.h"

#include <cstdint>
#include <memory>

struct Mix_Chunk;

namespace engine {

struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
};
using MixChunkPtr = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;

// The sample format a chunk was converted to; a chunk plays only on a device of the same format.
struct MixerFormat {
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
    bool operator==(const MixerFormat&) const = default;
    int bytesPerFrame() const;
};

class AudioClip final : public Asset {
public:
    AudioClip() = default;
    // A clip of a given length without samples: enough for the silent back end and for tests.
    explicit AudioClip(double lengthSeconds, int frequency = 44100, int channels = 1);
    AudioClip(int64_t frames, int frequency, int channels);

    double length() const { return frequency_ > 0 ? static_cast<double>(samples_) / frequency_ : 0; }
    int64_t samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    // The mixer's copy of the sound; none when it was decoded without a device.
    Mix_Chunk* chunk() const { return chunk_.get(); }
    const MixerFormat& chunkFormat() const { return chunkFormat_; }
    void SetChunk(MixChunkPtr chunk, MixerFormat format);
    // For decoders that learn the length only from the decoded samples.
    void SetFrames(int64_t frames, int frequency, int channels);

private:
    int64_t samples_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    MixChunkPtr chunk_;
    MixerFormat chunkFormat_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace engine
