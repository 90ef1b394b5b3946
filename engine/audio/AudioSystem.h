#pragma once
// The runtime's audio back end, opened on first use. A device is tried only on the real clock
// (a virtual clock runs frames faster than any device plays); without a device the game goes
// on silently, so opening never fails. IC_AUDIO=silent or IC_AUDIO=device overrides the choice,
// and UseSilent() before the first sound keeps the device closed (headless runs).

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();

    // The runtime's audio (Runtime::Current().Singleton<AudioSystem>()).
    static AudioSystem& Get();
    // Only once a back end is open, so a shutting-down scene does not open a device.
    static AudioSystem* IfOpen();

    AudioBackend& backend();
    bool silent() { return backend().silent(); }

    // Replaces the back end; the old one's voices end with it.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    void UseSilent();

    // A voice id never handed out before by this runtime, across back ends.
    VoiceId NewVoiceId() { return nextVoiceId_++; }

private:
    void Open();

    std::unique_ptr<AudioBackend> backend_;
    VoiceId nextVoiceId_ = 1;
};

} // namespace engine
