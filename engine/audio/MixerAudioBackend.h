#pragma once
// Sound through SDL_mixer: one mixer channel a voice, more channels allocated when all are busy,
// the volume set per channel. The device's own thread mixes; nothing here runs on it.

#include "engine/audio/VoiceBackend.h"

#include <memory>
#include <vector>

namespace engine {

class MixerAudioBackend final : public VoiceBackend {
public:
    // Opens the default device; none, with the reason logged, when there is no device.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    std::string name() const override;
    bool silent() const override { return false; }
    bool Prepare(const std::string& bytes, AudioClip& clip) override;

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

    MixerAudioBackend() = default;
    // A clip without samples (or decoded for another device) is timed like the silent back end.
    std::optional<int> Sound(VoiceId id, const AudioClip& clip, float volume, bool loop) override;
    bool Sounding(VoiceId id, int channel) override;
    void Release(VoiceId id, int channel) override;
    void PauseChannel(int channel, bool paused) override;
    void SetChannelVolume(int channel, float volume) override;
    int FreeChannel();

    std::unique_ptr<Session> session_;
    MixerFormat format_;
    std::string driver_;
    std::vector<VoiceId> channelOwner_;
};

} // namespace engine
