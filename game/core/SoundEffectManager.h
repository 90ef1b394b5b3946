#pragma once
// The game's sound effects and its looping background music, by name, and the player's two
// switches, kept in the device's preference store as "soundSwitch" and "musicSwitch" (1 on,
// any other value off, absent on).

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class SoundEffectManager {
public:
    SoundEffectManager();
    // Built on first use, with both switches read from the preference store.
    static SoundEffectManager& Instance();

    std::string audiosPath = "Assets/Res/Audios/";
    bool soundSwitch = true;
    bool musicSwitch = true;
    // Kept for older callers; nothing fills or reads them.
    std::map<const engine::AudioSource*, bool> audioSourceDic;
    std::map<const engine::AudioSource*, engine::Routine> audioSourceDic2;
    engine::Handle<engine::AudioSource> currentMusic;
    engine::Handle<engine::AudioSource> currentSound;

    // False at once when effects are off; otherwise loads the clip and plays it as below.
    engine::Task<bool> PlaySoundEffect(std::string name, float volume = 1, bool stopLast = false);
    // False when effects are off or there is no clip. `stopLast` first ends every effect on the
    // player of the last effect. A clip already started this frame is not started again.
    bool PlaySoundEffect(const engine::AudioClipPtr& clip, float volume = 1, bool stopLast = false);
    // Replaces the music; when music is off the new music starts silent, so switching music
    // on makes it heard at once. A missing clip leaves the music that plays.
    void PlaySoundEffect_Loop(std::string name, float volume = 1);
    void StopSoundEffect_Loop();

    // The settings panel's switches: each writes its preference key. Effects already playing
    // go on when effects are turned off.
    void SoundToggle(bool on);
    void MusicToggle(bool on);
    bool isSoundOn() const { return soundSwitch; }
    bool isMusicOn() const { return musicSwitch; }

    // While a video plays the music is silent; the player's music switch stays as it was.
    void SetMusicSilencedForVideo(bool silenced);
    bool musicSilencedForVideo() const { return silencedForVideo_; }

    std::string ClipPath(const std::string& name) const { return audiosPath + name + ".mp3"; }
    // Where clips come from; none (the reason logged) when the resource is missing or broken.
    static engine::Task<engine::AudioClipPtr> LoadClip(std::string path);

private:
    static engine::Task<void> StartMusic(std::string path, float volume);
    float MusicVolume(float wanted) const { return musicSwitch && !silencedForVideo_ ? wanted : 0; }
    // Answers whether the clip already started this frame, and records it if not.
    bool StartedThisFrame(const engine::AudioClipPtr& clip);

    bool silencedForVideo_ = false;
    int startedFrame_ = -1;
    std::vector<std::weak_ptr<engine::AudioClip>> startedClips_;
};

} // namespace game
