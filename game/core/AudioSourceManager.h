#pragma once
// The audio players of the sound manager: one per clip, each on its own child object, made on
// first use and reused, so repeated effects of one clip overlap on one player.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <map>

namespace game {

class AudioSourceManager : public engine::Component {
public:
    // Creates the object "AudioSourceManager" (kept across scene loads) on first use.
    static AudioSourceManager& Instance();

    // Answered for a missing clip; it has nothing to play.
    engine::Handle<engine::AudioSource> empty;
    std::map<engine::AudioClipPtr, engine::Handle<engine::AudioSource>> cache;

    engine::AudioSource* GetAudioSource(const engine::AudioClipPtr& clip);
};

} // namespace game
