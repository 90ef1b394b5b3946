#include "game/core/SoundEffectManager.h"

#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/core/AudioSourceManager.h"

namespace game {

namespace {
constexpr const char* kSoundKey = "soundSwitch";
constexpr const char* kMusicKey = "musicSwitch";
} // namespace

SoundEffectManager::SoundEffectManager() {
    soundSwitch = engine::PlayerPrefs::GetInt(kSoundKey, 1) == 1;
    musicSwitch = engine::PlayerPrefs::GetInt(kMusicKey, 1) == 1;
}

SoundEffectManager& SoundEffectManager::Instance() {
    return engine::Runtime::Current().Singleton<SoundEffectManager>();
}

engine::Task<engine::AudioClipPtr> SoundEffectManager::LoadClip(std::string path) {
    // The asset layer answers at once for now; callers await it so that a later loader that
    // takes frames changes nothing for them.
    engine::AudioClipPtr clip;
    try {
        clip = engine::LoadAsset<engine::AudioClip>(path);
    } catch (const std::exception& e) {
        engine::LogWarning("sound: cannot load " + path + ": " + e.what());
    }
    co_return clip;
}

engine::Task<bool> SoundEffectManager::PlaySoundEffect(std::string name, float volume, bool stopLast) {
    if (!soundSwitch) co_return false;
    std::string path = ClipPath(name); // named: no temporaries inside a co_await expression
    engine::AudioClipPtr clip = co_await LoadClip(path);
    // Through Instance(): the manager of a later runtime may be asked once the load ends.
    co_return Instance().PlaySoundEffect(clip, volume, stopLast);
}

bool SoundEffectManager::PlaySoundEffect(const engine::AudioClipPtr& clip, float volume, bool stopLast) {
    if (!soundSwitch || !clip) return false;
    // Checked before stopping: a second combo sound in the same frame must not silence the first.
    if (StartedThisFrame(clip)) return true;
    if (stopLast && currentSound) currentSound->Stop();
    engine::AudioSource* source = AudioSourceManager::Instance().GetAudioSource(clip);
    source->PlayOneShot(clip, volume);
    currentSound = source;
    return true;
}

bool SoundEffectManager::StartedThisFrame(const engine::AudioClipPtr& clip) {
    int frame = engine::Runtime::Current().time().frameCount;
    if (frame != startedFrame_) {
        startedFrame_ = frame;
        startedClips_.clear();
    }
    for (auto& started : startedClips_)
        if (started.lock() == clip) return true;
    startedClips_.push_back(clip);
    return false;
}

void SoundEffectManager::PlaySoundEffect_Loop(std::string name, float volume) {
    StartMusic(ClipPath(name), volume).Forget();
}

engine::Task<void> SoundEffectManager::StartMusic(std::string path, float volume) {
    engine::AudioClipPtr clip = co_await LoadClip(path);
    if (!clip) co_return;
    SoundEffectManager& self = Instance();
    if (self.currentMusic) self.currentMusic->Stop();
    engine::AudioSource* source = AudioSourceManager::Instance().GetAudioSource(clip);
    source->loop = true;
    // The switches are read once the clip is here: one flipped during a load still counts.
    source->SetVolume(self.MusicVolume(volume));
    source->Play();
    self.currentMusic = source;
}

void SoundEffectManager::StopSoundEffect_Loop() {
    if (currentMusic) currentMusic->Stop();
    currentMusic = nullptr;
}

void SoundEffectManager::SoundToggle(bool on) {
    soundSwitch = on;
    engine::PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0);
}

void SoundEffectManager::MusicToggle(bool on) {
    musicSwitch = on;
    if (currentMusic) currentMusic->SetVolume(MusicVolume(1));
    engine::PlayerPrefs::SetInt(kMusicKey, on ? 1 : 0);
}

void SoundEffectManager::SetMusicSilencedForVideo(bool silenced) {
    silencedForVideo_ = silenced;
    if (currentMusic) currentMusic->SetVolume(MusicVolume(1));
}

} // namespace game
