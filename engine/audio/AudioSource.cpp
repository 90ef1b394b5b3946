/*
 * Drives voices in the current audio back end on behalf of one scene object. The source stores
 * voice ids, with 0 for none, and asks the back end for their state, so a clip that ends by itself
 * needs no callback. Starting a voice goes through AudioSystem::Get() and may open the back end;
 * the other operations use IfOpen() and do nothing to voices when none is open.
 */
#include "engine/audio/AudioSource.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

// Leaves volume_ untouched, so unmuting brings back the earlier level.
void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

// Recomputes from each voice's own scale: a one-shot started at 0.5 on a source at volume 0.8 goes
// to 0.4.
void AudioSource::ApplyVolume() {
    AudioSystem* audio = AudioSystem::IfOpen();
    if (!audio) return;
    if (main_) audio->backend().SetVolume(main_, Effective(1));
    for (auto& s : oneShots_)
        audio->backend().SetVolume(s.id, Effective(s.scale));
}

// Returns 0 when nothing started: no clip, a disabled source, or a refusal by the back end. The
// first two are checked before Get(), so they never open a device.
VoiceId AudioSource::StartVoice(const AudioClipPtr& c, float scale, bool looping) {
    if (!c) return 0;
    if (!isActiveAndEnabled()) {
        LogWarning("audio: a disabled source cannot play: " + (gameObject() ? gameObject()->name() : ""));
        return 0;
    }
    auto& audio = AudioSystem::Get();
    VoiceId id = audio.NewVoiceId();
    return audio.backend().Start(id, c, Effective(scale), looping) ? id : 0;
}

void AudioSource::Play() {
    // The old voice must be stopped before main_ is overwritten, or its id would be lost and it
    // could play on out of reach.
    if (auto* audio = AudioSystem::IfOpen(); audio && main_) audio->backend().Stop(main_);
    main_ = 0;
    // Playing again also takes the source out of a pause.
    if (paused_) UnPause();
    main_ = StartVoice(clip, 1, loop);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    // Has no upper limit here, as a scale above 1 can make up for a low source volume.
    volumeScale = std::max(0.0f, volumeScale);
    VoiceId id = StartVoice(oneShot, volumeScale, false);
    if (!id) return;
    // Finished one-shots are dropped when a new one starts, which keeps the list from growing with
    // every sound ever played.
    if (auto* audio = AudioSystem::IfOpen())
        std::erase_if(oneShots_,
                      [audio](const OneShot& s) { return audio->backend().State(s.id) == VoiceState::Gone; });
    oneShots_.push_back({id, volumeScale});
}

void AudioSource::Stop() {
    paused_ = false;
    Forget();
}

// Ends the voices and drops their ids but leaves paused_ alone; Stop() resets that as well.
void AudioSource::Forget() {
    if (auto* audio = AudioSystem::IfOpen()) {
        if (main_) audio->backend().Stop(main_);
        for (auto& s : oneShots_)
            audio->backend().Stop(s.id);
    }
    main_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    paused_ = true;
    AudioSystem* audio = AudioSystem::IfOpen();
    if (!audio) return;
    if (main_) audio->backend().SetPaused(main_, true);
    for (auto& s : oneShots_)
        audio->backend().SetPaused(s.id, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    AudioSystem* audio = AudioSystem::IfOpen();
    if (!audio) return;
    if (main_) audio->backend().SetPaused(main_, false);
    for (auto& s : oneShots_)
        audio->backend().SetPaused(s.id, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::IfOpen();
    if (!audio) return false;
    if (main_ && audio->backend().State(main_) == VoiceState::Playing) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [audio](const OneShot& s) {
        return audio->backend().State(s.id) == VoiceState::Playing;
    });
}

// main_ keeps its id after the clip has run out, so the back end decides what position a finished
// voice reports.
double AudioSource::time() const {
    AudioSystem* audio = AudioSystem::IfOpen();
    return audio && main_ ? audio->backend().Position(main_) : 0;
}

void AudioSource::Fields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume_);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("mute", mute_);
}

// Runs on each enabling, not just the first: OnDisable() stopped the sound, and this starts the
// clip from its beginning again.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Forget();
}

} // namespace engine
