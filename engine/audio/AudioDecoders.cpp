/*
 * Turns the bytes of a sound file into an AudioClip and registers that conversion, with the audio
 * components, for the engine to find. Header parsing comes first and sets the clip's length; the
 * audio back end then gets the same bytes and may attach playable samples. A length missing from
 * the headers is worked out from those samples, and a clip that has neither source of length is
 * refused.
 */
#include "engine/audio/AudioDecoders.h"

#include "engine/AssetLoaders.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include <SDL_mixer.h>

#include <filesystem>

namespace engine {

AudioClipPtr DecodeAudioClip(const std::string& bytes, const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // extension() keeps the dot, while ReadAudioFileInfo() compares bare names such as "mp3".
    if (!ext.empty()) ext.erase(0, 1);
    std::optional<AudioFileInfo> info = ReadAudioFileInfo(bytes, ext);

    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->name = std::filesystem::path(path).stem().string();
    if (info) clip->SetFrames(info->frames, info->frequency, info->channels);

    // Without a runtime there is no back end to ask, so the clip carries a length and no samples.
    // With one, decoding the first clip may be what opens the audio device.
    if (Runtime::Exists()) {
        AudioBackend& backend = AudioSystem::Get().backend();
        if (!backend.Prepare(bytes, *clip)) return nullptr;
        if (!info && clip->chunk()) {
            const MixerFormat& f = clip->chunkFormat();
            int frameBytes = f.bytesPerFrame();
            // For example, 176400 bytes of 16-bit stereo at 44100 Hz are 176400 / 4 = 44100
            // frames, one second.
            if (frameBytes > 0 && f.frequency > 0)
                clip->SetFrames(clip->chunk()->alen / frameBytes, f.frequency, f.channels);
            info = AudioFileInfo{clip->frequency(), clip->channels(), clip->samples()};
        }
    }
    if (!info) {
        LogError("audio: cannot read the length of " + path);
        return nullptr;
    }
    return clip;
}

void RegisterAudioDecoders() {
    for (const char* ext : {"mp3", "ogg", "wav"})
        AssetLoaders::Get().Register(ext, typeid(AudioClip),
                                     [](const std::string& bytes, const std::string& path) -> AssetPtr {
                                         return DecodeAudioClip(bytes, path);
                                     });
}

void RegisterAudioComponents() {
    ComponentRegistry::Get().Register<AudioSource>("AudioSource");
    ComponentRegistry::Get().Register<AudioListener>("AudioListener");
    RegisterAudioDecoders();
}

} // namespace engine
