#pragma once
// Plays nothing and keeps exact time: a voice is gone once its clip's length has passed on the
// runtime's unscaled clock (a loop never ends), so game logic that waits on a sound still waits
// as long as it would with a device. Chosen headless, on a virtual clock and in tests.

#include "engine/audio/VoiceBackend.h"

namespace engine {

class SilentAudioBackend final : public VoiceBackend {
public:
    std::string name() const override { return "silent"; }
    bool silent() const override { return true; }
    bool Prepare(const std::string&, AudioClip&) override { return true; }
};

} // namespace engine
