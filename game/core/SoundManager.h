#pragma once
// The framework's older sound facility: named sound records played on pooled players. The
// game plays its sounds through SoundEffectManager; this stays for framework code.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace game {

struct SoundObj {
    std::string name;
    float volume = 1;
    bool isMusic = false;
    bool loop = false;
    bool mute = false;
    bool paused = false;
    bool stoped = false;
    float duration = 0;
    std::vector<engine::Handle<engine::AudioSource>> audioSources;
    engine::AudioClipPtr audioClip;
    std::string path;
};

class SoundManager : public engine::Component {
public:
    // An existing manager, or a new object "SoundManager" under "Engine" with the music
    // player and a listener.
    static SoundManager& Instance();

    std::map<std::string, SoundObj> SoundMap;
    std::deque<engine::Handle<engine::AudioSource>> AudioSourcePool;
    engine::Handle<engine::AudioSource> MusicAudioSource;
    std::string curMusic;

    // Empties the records and the pool, then mutes or unmutes by the preference file store's
    // "music_enabled" and "sound_enabled" (default true).
    void Initialize();
    // Registers a record once; a second Add of the name changes nothing.
    void Add(const std::string& path, const std::string& name, bool isMusic);
    void Play(const std::string& name, bool loop = false);
    void Stop(const std::string& name);
    void Pause(const std::string& name);
    void Mute(const std::string& name);
    void UnMute(const std::string& name);
    void SetVolume(const std::string& name, float volume);
    float GetVolume(const std::string& name) const;
    float GetDuration(const std::string& name) const;
    void Remove(const std::string& name);
    void MuteAllMusic() { SetMuteAll(true, true); }
    void UnMuteAllMusic() { SetMuteAll(true, false); }
    void MuteAllSound() { SetMuteAll(false, true); }
    void UnMuteAllSound() { SetMuteAll(false, false); }

private:
    SoundObj* Find(const std::string& name);
    void SetMuteAll(bool music, bool mute);
    engine::AudioSource* TakePooled(const std::string& name);
    engine::Task<void> ReturnWhenDone(engine::Handle<engine::AudioSource> source, std::string name);
};

} // namespace game
