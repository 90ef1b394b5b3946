/*
 * Lets an object carry a sound effect by name, handed to SoundEffectManager when the component
 * starts.
 */
#include "game/core/SoundPlayer.h"

#include "engine/ComponentRegistry.h"
#include "engine/audio/AudioDecoders.h"
#include "game/core/SoundEffectManager.h"

namespace game {

SoundPlayer* SoundPlayer::Play(engine::GameObject* go, const std::string& name) {
    if (!go) return nullptr;
    auto* player = go->AddComponent<SoundPlayer>();
    player->soundName = name;
    return player;
}

void SoundPlayer::Start() {
    // Nobody waits for the result, so with effects off or no clip the object simply starts without
    // sound.
    SoundEffectManager::Instance().PlaySoundEffect(soundName).Forget();
}

void RegisterSoundComponents() {
    engine::RegisterAudioComponents();
    engine::ComponentRegistry::Get().Register<SoundPlayer>("SoundPlayer");
}

} // namespace game
