#pragma once
// Where sources' sounds go: the SDL mixer when a device is open, the silent back end otherwise.
// A voice is one start of one clip; the caller names it with an id that is never reused.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>

namespace engine {

using VoiceId = uint64_t; // 0: no voice

enum class VoiceState { Gone, Playing, Paused };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string name() const = 0;
    virtual bool silent() const = 0;

    // Gives a freshly loaded clip what this back end needs to play it (the mixer's samples);
    // false, with the reason logged, when the bytes cannot be played here.
    virtual bool Prepare(const std::string& bytes, AudioClip& clip) = 0;

    // Volume 0..1. False when the voice could not start.
    virtual bool Start(VoiceId id, AudioClipPtr clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId id) = 0;
    virtual void SetPaused(VoiceId id, bool paused) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    // Gone once stopped, or once a clip that does not loop has played to its end.
    virtual VoiceState State(VoiceId id) = 0;
    // Seconds into the clip.
    virtual double Position(VoiceId id) = 0;
    virtual float Volume(VoiceId id) = 0;
    // Voices not yet gone.
    virtual int voiceCount() = 0;
};

// A voice's place in its clip on the runtime's unscaled clock; pauses hold it still.
class VoiceTimeline {
public:
    VoiceTimeline(double length, bool loop, double now) : length_(length), loop_(loop), start_(now) {}

    double Elapsed(double now) const;
    bool Ended(double now) const { return !loop_ && Elapsed(now) >= length_; }
    double Position(double now) const;
    bool paused() const { return pausedAt_ >= 0; }
    void SetPaused(bool paused, double now);

private:
    double length_;
    bool loop_;
    double start_;
    double pausedAt_ = -1;
    double pausedFor_ = 0;
};

// Now on the clock voices are timed by.
double AudioClockNow();

} // namespace engine
