#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <iterator>

namespace engine {

bool SilentAudioBackend::Start(VoiceId id, AudioClipPtr clip, float volume, bool loop) {
    if (!clip || clip->length() <= 0 || id == 0) return false;
    DropEnded();
    double length = clip->length();
    voices_.insert_or_assign(id, Voice{std::move(clip), VoiceTimeline(length, loop, AudioClockNow()),
                                       std::clamp(volume, 0.0f, 1.0f)});
    return true;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    if (it->second.timeline.Ended(AudioClockNow())) {
        voices_.erase(it);
        return nullptr;
    }
    return &it->second;
}

void SilentAudioBackend::DropEnded() {
    double now = AudioClockNow();
    std::erase_if(voices_, [now](const auto& v) { return v.second.timeline.Ended(now); });
}

void SilentAudioBackend::SetPaused(VoiceId id, bool paused) {
    if (Voice* v = Find(id)) v->timeline.SetPaused(paused, AudioClockNow());
}

void SilentAudioBackend::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

VoiceState SilentAudioBackend::State(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return VoiceState::Gone;
    return v->timeline.paused() ? VoiceState::Paused : VoiceState::Playing;
}

double SilentAudioBackend::Position(VoiceId id) {
    Voice* v = Find(id);
    return v ? v->timeline.Position(AudioClockNow()) : 0;
}

float SilentAudioBackend::Volume(VoiceId id) {
    Voice* v = Find(id);
    return v ? v->volume : 0;
}

int SilentAudioBackend::voiceCount() {
    DropEnded();
    return static_cast<int>(voices_.size());
}

} // namespace engine
