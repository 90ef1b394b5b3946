#pragma once
// Plays nothing and keeps exact time: a voice is gone once its clip's length has passed on the
// runtime's unscaled clock (a loop never ends), so game logic that waits on a sound still waits
// as long as it would with a device. Chosen headless, on a virtual clock and in tests.

#include "engine/audio/AudioBackend.h"

#include <map>

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    bool silent() const override { return true; }
    bool Prepare(const std::string&, AudioClip&) override { return true; }
    bool Start(VoiceId id, AudioClipPtr clip, float volume, bool loop) override;
    void Stop(VoiceId id) override { voices_.erase(id); }
    void SetPaused(VoiceId id, bool paused) override;
    void SetVolume(VoiceId id, float volume) override;
    VoiceState State(VoiceId id) override;
    double Position(VoiceId id) override;
    float Volume(VoiceId id) override;
    int voiceCount() override;

private:
    struct Voice {
        AudioClipPtr clip;
        VoiceTimeline timeline;
        float volume;
    };
    Voice* Find(VoiceId id);
    void DropEnded();
    std::map<VoiceId, Voice> voices_;
};

} // namespace engine
