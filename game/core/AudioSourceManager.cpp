#include "game/core/AudioSourceManager.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace game {

namespace {
struct AudioSourceManagerSlot {
    engine::Handle<AudioSourceManager> instance;
};

engine::AudioSource* NewPlayer(engine::GameObject* go) {
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = false;
    return source;
}
} // namespace

AudioSourceManager& AudioSourceManager::Instance() {
    auto& slot = engine::Runtime::Current().Singleton<AudioSourceManagerSlot>();
    if (!slot.instance) {
        auto* go = engine::GameObject::Create("AudioSourceManager");
        go->dontDestroyOnLoad = true;
        auto* manager = go->AddComponent<AudioSourceManager>();
        manager->empty = NewPlayer(go);
        slot.instance = manager;
    }
    return *slot.instance;
}

engine::AudioSource* AudioSourceManager::GetAudioSource(const engine::AudioClipPtr& clip) {
    if (!clip) return empty.Get();
    if (auto it = cache.find(clip); it != cache.end()) {
        if (it->second) return it->second.Get();
        cache.erase(it);
    }
    auto* source = NewPlayer(engine::GameObject::Create(clip->name, gameObject()));
    source->clip = clip;
    cache[clip] = source;
    return source;
}

} // namespace game
