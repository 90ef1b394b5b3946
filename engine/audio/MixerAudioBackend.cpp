/*
 * Plays voices on SDL_mixer channels and records in channelOwner_ which voice holds which channel,
 * 0 meaning none. Open() builds the session, Prepare() decodes clips into the device's format, and
 * Sound() gives a voice a channel through FreeChannel(). Since channels are reused, a voice's
 * channel number alone proves nothing: Sounding() and Release() compare the owner first.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64; anything above 1 plays at full volume.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

// Closes in the reverse order of opening and skips steps not reached, so an early return from
// Open() undoes just what had succeeded.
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
    // Takes the format from the mixer rather than from the values requested, because Prepare()
    // stamps it on clips and Sound() compares against it.
    Mix_QuerySpec(&backend->format_.frequency, &backend->format_.format, &backend->format_.channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "?";
    // Passing -1 asks for the channel count without changing it.
    backend->channelOwner_.assign(static_cast<size_t>(std::max(0, Mix_AllocateChannels(-1))), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels are halted while the device is still open; session_ closes it after this body has
    // finished.
    if (session_ && session_->device) Mix_HaltChannel(-1);
    ClearVoices();
}

std::string MixerAudioBackend::name() const {
    return "mixer (" + driver_ + ", " + std::to_string(format_.frequency) + " Hz)";
}

bool MixerAudioBackend::Prepare(const std::string& bytes, AudioClip& clip) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer free rw, on failure too. The result has its own samples, so bytes need
    // not outlive the call.
    Mix_Chunk* raw = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!raw) {
        LogError("audio: cannot decode " + clip.path + ": " + Mix_GetError());
        return false;
    }
    clip.SetChunk(MixChunkPtr(raw), format_);
    return true;
}

// Finds an idle channel or enlarges the pool, returning -1 if it cannot grow. Mix_Playing() also
// counts paused channels, so a paused voice keeps its place.
int MixerAudioBackend::FreeChannel() {
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
        if (Mix_Playing(static_cast<int>(ch))) continue;
        // A voice that ended by itself may still be listed as owner; it is forgotten before its
        // channel passes on.
        if (VoiceId owner = channelOwner_[ch]) Forget(owner);
        channelOwner_[ch] = 0;
        return static_cast<int>(ch);
    }
    int first = static_cast<int>(channelOwner_.size());
    // Doubles the pool with a minimum of 8: with 8 busy channels it asks for 16 and returns
    // channel 8, the first new one.
    int count = Mix_AllocateChannels(std::max(8, first * 2));
    if (count <= first) return -1;
    channelOwner_.resize(static_cast<size_t>(count), 0);
    return first;
}

// kNoChannel means the voice runs on time alone, without sound; nullopt means a playable clip
// could not be started.
std::optional<int> MixerAudioBackend::Sound(VoiceId id, const AudioClip& clip, float volume, bool loop) {
    if (!clip.chunk()) return kNoChannel;
    if (clip.chunkFormat() != format_) {
        LogWarning("audio: " + clip.path + " was decoded for another device; it plays silently");
        return kNoChannel;
    }
    int channel = FreeChannel();
    if (channel < 0) {
        LogWarning("audio: no mixer channel for " + clip.path);
        return std::nullopt;
    }
    // Set before playing, as the channel still has its last voice's volume and the mixer thread
    // may start at once.
    Mix_Volume(channel, ToMixVolume(volume));
    if (Mix_PlayChannel(channel, clip.chunk(), loop ? -1 : 0) < 0) {
        LogWarning("audio: cannot play " + clip.path + ": " + Mix_GetError());
        return std::nullopt;
    }
    // Recorded only after playing succeeded, so a failed start leaves the channel unowned.
    channelOwner_[static_cast<size_t>(channel)] = id;
    return channel;
}

bool MixerAudioBackend::Sounding(VoiceId id, int channel) {
    return channelOwner_[static_cast<size_t>(channel)] == id && Mix_Playing(channel);
}

void MixerAudioBackend::Release(VoiceId id, int channel) {
    auto& owner = channelOwner_[static_cast<size_t>(channel)];
    if (owner != id) return; // the channel went to another voice already
    Mix_HaltChannel(channel);
    owner = 0;
}

void MixerAudioBackend::PauseChannel(int channel, bool paused) {
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void MixerAudioBackend::SetChannelVolume(int channel, float volume) {
    Mix_Volume(channel, ToMixVolume(volume));
}

int MixerAudioBackend::ChannelOf(VoiceId id) const {
    const Voice* v = Peek(id);
    return v ? v->channel : -1;
}

} // namespace engine
