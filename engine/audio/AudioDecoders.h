#pragma once
// Sound files as AudioClip assets: "mp3", "ogg" and "wav" in engine::AssetLoaders.
//
// The length always comes from the file's own headers (mp3 frames with the encoder's gapless
// delay and padding, wav chunks, ogg positions), so a silent run times sounds exactly as a run
// with a device does. Where the mixer is open the samples are decoded by it too
// (Mix_LoadWAV_RW from memory); a file whose headers do not tell its length then takes the
// length of what the mixer decoded.

#include "engine/audio/AudioClip.h"

#include <string>

namespace engine {

// Call once at start-up; calling again is harmless.
void RegisterAudioDecoders();
// The decoders and the audio components (AudioSource, AudioListener) for window files.
void RegisterAudioComponents();

// Bytes of a sound file → a clip, or none with the reason logged.
AudioClipPtr DecodeAudioClip(const std::string& bytes, const std::string& path);

} // namespace engine
