/*
 * Fills in the clip's frame count and rate, hands the clip ownership of a mixer chunk, and frees
 * that chunk when its owner lets go.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

void MixChunkDeleter::operator()(Mix_Chunk* chunk) const {
    // Safe after the device closed: the mixer then has no channel left to stop.
    Mix_FreeChunk(chunk);
}

int MixerFormat::bytesPerFrame() const {
    // 16-bit stereo gives 16 / 8 * 2 = 4; a default-constructed format gives 0, so check before
    // dividing by it.
    return SDL_AUDIO_BITSIZE(format) / 8 * channels;
}

// Rounds to whole frames, 0.5 s at 44100 Hz becoming 22050; a negative length counts as zero.
AudioClip::AudioClip(double lengthSeconds, int frequency, int channels)
    : samples_(std::llround(std::max(0.0, lengthSeconds) * frequency)), frequency_(frequency),
      channels_(channels) {}

AudioClip::AudioClip(int64_t frames, int frequency, int channels)
    : samples_(frames), frequency_(frequency), channels_(channels) {}

void AudioClip::SetChunk(MixChunkPtr chunk, MixerFormat format) {
    chunk_ = std::move(chunk);
    chunkFormat_ = format;
}

void AudioClip::SetFrames(int64_t frames, int frequency, int channels) {
    samples_ = frames;
    frequency_ = frequency;
    channels_ = channels;
}

} // namespace engine
