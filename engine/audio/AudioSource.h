#pragma once
// Plays clips from a scene object: one main clip (Play, looping if asked) and any number of
// overlapping one-shots. Volume and mute act on everything the source plays. Disabling or
// destroying the source stops it.

#include "engine/Component.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = true;

    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts `clip` from its beginning, ending the main clip already playing.
    void Play();
    // Ends the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever else this source plays, at volume() × volumeScale.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

    // The main clip or a one-shot is sounding (a paused source is not).
    bool isPlaying() const;
    // Seconds into the main clip; 0 when it is not playing.
    double time() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId id;
        float scale;
    };
    float Effective(float scale) const { return mute_ ? 0 : volume_ * scale; }
    VoiceId StartVoice(const AudioClipPtr& c, float scale, bool looping);
    void Forget();
    void ApplyVolume();

    float volume_ = 1;
    bool mute_ = false;
    bool paused_ = false;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
