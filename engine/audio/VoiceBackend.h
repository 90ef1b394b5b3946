#pragma once
// The bookkeeping every back end shares: the voices started and not yet gone, each with its
// clip, volume and place in the clip on the runtime's unscaled clock. A back end with a device
// plays a voice on a channel and says when the channel has let it go; a voice on no channel (no
// device, or a clip without samples) is gone once its clip's length has passed.

#include "engine/audio/AudioBackend.h"

#include <map>
#include <optional>

namespace engine {

class VoiceBackend : public AudioBackend {
public:
    bool Start(VoiceId id, AudioClipPtr clip, float volume, bool loop) final;
    void Stop(VoiceId id) final;
    void SetPaused(VoiceId id, bool paused) final;
    void SetVolume(VoiceId id, float volume) final;
    VoiceState State(VoiceId id) final;
    double Position(VoiceId id) final;
    float Volume(VoiceId id) final;
    int voiceCount() final;

protected:
    static constexpr int kNoChannel = -1;

    struct Voice {
        AudioClipPtr clip;
        VoiceTimeline timeline;
        float volume;
        int channel; // kNoChannel: timed by its clip alone
    };

    // Starts the sound of a new voice at a volume already in 0..1: the channel it plays on, or
    // kNoChannel; none when it cannot start (the reason logged).
    virtual std::optional<int> Sound(VoiceId, const AudioClip&, float /*volume*/, bool /*loop*/) {
        return kNoChannel;
    }
    // Whether the channel still plays the voice.
    virtual bool Sounding(VoiceId, int /*channel*/) { return false; }
    // The voice leaves its channel: stopped, or found gone.
    virtual void Release(VoiceId, int /*channel*/) {}
    virtual void PauseChannel(int /*channel*/, bool /*paused*/) {}
    virtual void SetChannelVolume(int /*channel*/, float /*volume*/) {}

    // The voice as kept, without asking whether it is gone yet.
    const Voice* Peek(VoiceId id) const;
    // Drops a voice whose channel has finished and is taken for a new one.
    void Forget(VoiceId id) { voices_.erase(id); }
    // Before the device closes: the clips' samples are freed with their voices.
    void ClearVoices() { voices_.clear(); }

private:
    // The voice; none once it is gone (and then forgotten).
    Voice* Find(VoiceId id);
    bool Gone(VoiceId id, const Voice& v);
    void DropGone();

    std::map<VoiceId, Voice> voices_;
};

} // namespace engine
