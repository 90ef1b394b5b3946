#include "engine/audio/MixerAudioBackend.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerAudioBackend::Session::~Session() {
    if (device) Mix_CloseAudio();
    if (decoders) Mix_Quit();
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    auto session = std::make_unique<Session>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo(std::string("audio: no audio system: ") + SDL_GetError());
        return nullptr;
    }
    session->subsystem = true;
    // Missing decoder plug-ins only limit what loads; wav always does.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    session->decoders = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        LogInfo(std::string("audio: no audio device: ") + Mix_GetError());
        return nullptr;
    }
    session->device = true;

    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->session_ = std::move(session);
    Mix_QuerySpec(&backend->format_.frequency, &backend->format_.format, &backend->format_.channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "?";
    backend->channelOwner_.assign(static_cast<size_t>(std::max(0, Mix_AllocateChannels(-1))), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (session_ && session_->device) Mix_HaltChannel(-1);
    voices_.clear();
}

std::string MixerAudioBackend::name() const {
    return "mixer (" + driver_ + ", " + std::to_string(format_.frequency) + " Hz)";
}

bool MixerAudioBackend::Prepare(const std::string& bytes, AudioClip& clip) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* raw = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!raw) {
        LogError("audio: cannot decode " + clip.path + ": " + Mix_GetError());
        return false;
    }
    clip.SetChunk(MixChunkPtr(raw), format_);
    return true;
}

int MixerAudioBackend::FreeChannel() {
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
        if (Mix_Playing(static_cast<int>(ch))) continue;
        if (VoiceId owner = channelOwner_[ch]) voices_.erase(owner);
        channelOwner_[ch] = 0;
        return static_cast<int>(ch);
    }
    int first = static_cast<int>(channelOwner_.size());
    int count = Mix_AllocateChannels(std::max(8, first * 2));
    if (count <= first) return -1;
    channelOwner_.resize(static_cast<size_t>(count), 0);
    return first;
}

bool MixerAudioBackend::Start(VoiceId id, AudioClipPtr clip, float volume, bool loop) {
    if (!clip || clip->length() <= 0 || id == 0) return false;
    int channel = -1;
    if (clip->chunk()) {
        if (clip->chunkFormat() != format_) {
            LogWarning("audio: " + clip->path + " was decoded for another device; it plays silently");
        } else {
            channel = FreeChannel();
            if (channel < 0) {
                LogWarning("audio: no mixer channel for " + clip->path);
                return false;
            }
            Mix_Volume(channel, ToMixVolume(volume));
            if (Mix_PlayChannel(channel, clip->chunk(), loop ? -1 : 0) < 0) {
                LogWarning("audio: cannot play " + clip->path + ": " + Mix_GetError());
                return false;
            }
            channelOwner_[channel] = id;
        }
    }
    double length = clip->length();
    voices_.insert_or_assign(id, Voice{std::move(clip), VoiceTimeline(length, loop, AudioClockNow()),
                                       std::clamp(volume, 0.0f, 1.0f), channel});
    return true;
}

MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    Voice& v = it->second;
    bool gone = v.channel >= 0 ? channelOwner_[v.channel] != id || !Mix_Playing(v.channel)
                               : v.timeline.Ended(AudioClockNow());
    if (gone) {
        if (v.channel >= 0 && channelOwner_[v.channel] == id) channelOwner_[v.channel] = 0;
        voices_.erase(it);
        return nullptr;
    }
    return &v;
}

int MixerAudioBackend::ChannelOf(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? -1 : it->second.channel;
}

void MixerAudioBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    int ch = it->second.channel;
    if (ch >= 0 && channelOwner_[ch] == id) {
        Mix_HaltChannel(ch);
        channelOwner_[ch] = 0;
    }
    voices_.erase(it);
}

void MixerAudioBackend::SetPaused(VoiceId id, bool paused) {
    Voice* v = Find(id);
    if (!v) return;
    v->timeline.SetPaused(paused, AudioClockNow());
    if (v->channel < 0) return;
    if (paused)
        Mix_Pause(v->channel);
    else
        Mix_Resume(v->channel);
}

void MixerAudioBackend::SetVolume(VoiceId id, float volume) {
    Voice* v = Find(id);
    if (!v) return;
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    if (v->channel >= 0) Mix_Volume(v->channel, ToMixVolume(v->volume));
}

VoiceState MixerAudioBackend::State(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return VoiceState::Gone;
    return v->timeline.paused() ? VoiceState::Paused : VoiceState::Playing;
}

double MixerAudioBackend::Position(VoiceId id) {
    Voice* v = Find(id);
    return v ? v->timeline.Position(AudioClockNow()) : 0;
}

float MixerAudioBackend::Volume(VoiceId id) {
    Voice* v = Find(id);
    return v ? v->volume : 0;
}

int MixerAudioBackend::voiceCount() {
    std::vector<VoiceId> ids;
    for (auto& [id, v] : voices_)
        ids.push_back(id);
    int n = 0;
    for (VoiceId id : ids)
        if (Find(id)) ++n;
    return n;
}

} // namespace engine
