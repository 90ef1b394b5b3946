#pragma once
// Sound through SDL_mixer: one mixer channel a voice, more channels allocated when all are busy,
// the volume set per channel. The device's own thread mixes; nothing here runs on it.

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default device; none, with the reason logged, when there is no device.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    std::string name() const override;
    bool silent() const override { return false; }
    bool Prepare(const std::string& bytes, AudioClip& clip) override;
    bool Start(VoiceId id, AudioClipPtr clip, float volume, bool loop) override;
    void Stop(VoiceId id) override;
    void SetPaused(VoiceId id, bool paused) override;
    void SetVolume(VoiceId id, float volume) override;
    VoiceState State(VoiceId id) override;
    double Position(VoiceId id) override;
    float Volume(VoiceId id) override;
    int voiceCount() override;

    const MixerFormat& format() const { return format_; }
    int channelCount() const { return static_cast<int>(channelOwner_.size()); }
    // The mixer channel a voice plays on; -1 when none (gone, or timed only).
    int ChannelOf(VoiceId id) const;

private:
    // Closes what Open() opened, after the voices are gone.
    struct Session {
        bool subsystem = false, decoders = false, device = false;
        ~Session();
    };
    struct Voice {
        AudioClipPtr clip;
        VoiceTimeline timeline;
        float volume;
        int channel; // -1: a clip without samples, timed like the silent back end
    };

    MixerAudioBackend() = default;
    Voice* Find(VoiceId id);
    int FreeChannel();

    std::unique_ptr<Session> session_;
    MixerFormat format_;
    std::string driver_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
};

} // namespace engine
