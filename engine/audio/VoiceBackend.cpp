#include "engine/audio/VoiceBackend.h"

#include <algorithm>

namespace engine {

bool VoiceBackend::Start(VoiceId id, AudioClipPtr clip, float volume, bool loop) {
    if (!clip || clip->length() <= 0 || id == 0) return false;
    // Ended voices go here, so that a long run of one-shots leaves nothing behind.
    DropGone();
    volume = std::clamp(volume, 0.0f, 1.0f);
    std::optional<int> channel = Sound(id, *clip, volume, loop);
    if (!channel) return false;
    double length = clip->length();
    voices_.insert_or_assign(
        id, Voice{std::move(clip), VoiceTimeline(length, loop, AudioClockNow()), volume, *channel});
    return true;
}

bool VoiceBackend::Gone(VoiceId id, const Voice& v) {
    bool gone = v.channel != kNoChannel ? !Sounding(id, v.channel) : v.timeline.Ended(AudioClockNow());
    if (gone && v.channel != kNoChannel) Release(id, v.channel);
    return gone;
}

VoiceBackend::Voice* VoiceBackend::Find(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    if (Gone(id, it->second)) {
        voices_.erase(it);
        return nullptr;
    }
    return &it->second;
}

const VoiceBackend::Voice* VoiceBackend::Peek(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void VoiceBackend::DropGone() {
    std::erase_if(voices_, [this](auto& entry) { return Gone(entry.first, entry.second); });
}

void VoiceBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    if (it->second.channel != kNoChannel) Release(id, it->second.channel);
    voices_.erase(it);
}

void VoiceBackend::SetPaused(VoiceId id, bool paused) {
    Voice* v = Find(id);
    if (!v) return;
    v->timeline.SetPaused(paused, AudioClockNow());
    if (v->channel != kNoChannel) PauseChannel(v->channel, paused);
}

void VoiceBackend::SetVolume(VoiceId id, float volume) {
    Voice* v = Find(id);
    if (!v) return;
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    if (v->channel != kNoChannel) SetChannelVolume(v->channel, v->volume);
}

VoiceState VoiceBackend::State(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return VoiceState::Gone;
    return v->timeline.paused() ? VoiceState::Paused : VoiceState::Playing;
}

double VoiceBackend::Position(VoiceId id) {
    Voice* v = Find(id);
    return v ? v->timeline.Position(AudioClockNow()) : 0;
}

float VoiceBackend::Volume(VoiceId id) {
    Voice* v = Find(id);
    return v ? v->volume : 0;
}

int VoiceBackend::voiceCount() {
    DropGone();
    return static_cast<int>(voices_.size());
}

} // namespace engine
