/*
 * Chooses and owns the back end that clips and sources share. The choice is put off until
 * backend() is first called, and replacing the back end later leaves the voice id counter running.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

#include <cstdlib>
#include <string_view>

namespace engine {

AudioSystem::AudioSystem() = default;

void AudioSystem::Open() {
    const char* env = std::getenv("IC_AUDIO");
    std::string_view mode = env ? env : "";
    // An unset or unknown mode leaves the decision to the clock; "device" tries the device even on
    // a virtual one.
    bool tryDevice = mode == "device" || (mode != "silent" && !Runtime::Current().options().virtualTime);
    if (tryDevice) backend_ = MixerAudioBackend::Open();
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    LogInfo("audio: " + backend_->name());
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Get() {
    return Runtime::Current().Singleton<AudioSystem>();
}

AudioSystem* AudioSystem::IfOpen() {
    // Asks before calling Get(), which would otherwise create the singleton.
    if (!Runtime::Exists() || !Runtime::Current().HasSingleton<AudioSystem>()) return nullptr;
    AudioSystem& audio = Get();
    return audio.backend_ ? &audio : nullptr;
}

AudioBackend& AudioSystem::backend() {
    if (!backend_) Open();
    return *backend_;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    backend_ = std::move(backend);
    LogInfo("audio: " + backend_->name());
}

void AudioSystem::UseSilent() {
    // Tests backend_ directly because silent() would open a back end first.
    if (!backend_ || !backend_->silent()) UseBackend(std::make_unique<SilentAudioBackend>());
}

} // namespace engine
