/*
 * Plays UI effects by id and keeps a handle to each one it has placed. The Play overloads fill in
 * registered values and end in PlayAsync, which restarts a live effect or loads, places and
 * records a new one. The lookup in Live decides what counts as live, and it drops entries whose
 * object has gone. The maps and the loader are shared through one state object belonging to the
 * current runtime.
 */
#include "game/core/ParticleManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/PrefabAsset.h"

#include <stdexcept>

namespace game {

struct ParticleManager::State {
    std::map<std::string, engine::Handle<UIParticleBase>> particleMap;
    std::map<std::string, ParticleData> particleDataMap;
    Loader loader;
};

namespace {

ParticleManager::State& S() {
    return engine::Runtime::Current().Singleton<ParticleManager::State>();
}

engine::Task<std::shared_ptr<engine::PrefabAsset>> LoadFromAssetSource(const std::string& path) {
    co_return engine::LoadAsset<engine::PrefabAsset>(path);
}

} // namespace

// Goes through the manager so that the map entry is dropped before the effect is destroyed.
void UIParticleBase::ClearFromManager() {
    ParticleManager::Clear(Id);
}

void ParticleManager::Registry(const std::string& Id, const std::string& resourcePath, int loopCount,
                               bool autoClear) {
    S().particleDataMap[Id] = ParticleData{Id, resourcePath, loopCount, autoClear, {}};
}

// Path and AutoClear come from the registration; only the loop count is the caller's. After
// Registry("x", path, 3, true), the overload without a count passes 3 here, and this one adds the
// path and true.
void ParticleManager::Play(const std::string& Id, engine::GameObject* parent, int loopCount,
                           Action onComplete) {
    auto& data = S().particleDataMap;
    auto it = data.find(Id);
    if (it == data.end()) return;
    Play(Id, it->second.ResourcePath, parent, std::move(onComplete), loopCount, it->second.AutoClear);
}

void ParticleManager::Play(const std::string& Id, engine::GameObject* parent, Action onComplete) {
    auto& data = S().particleDataMap;
    auto it = data.find(Id);
    if (it == data.end()) return;
    Play(Id, parent, it->second.LoopCount, std::move(onComplete));
}

void ParticleManager::Play(const std::string& Id, const std::string& resourcePath, engine::GameObject* parent,
                           Action onComplete, int loopCount, bool autoClear, engine::Vector3 localPosition,
                           engine::Vector3 localScale, float localRotationZ) {
    PlayAsync(Id, resourcePath, parent, std::move(onComplete), loopCount, autoClear, localPosition,
              localScale, localRotationZ)
        .Forget();
}

// A component or object whose destruction is only pending counts as gone too, so a play in the
// meantime loads a new effect instead of restarting a dying one.
UIParticleBase* ParticleManager::Live(const std::string& Id) {
    auto& map = S().particleMap;
    auto it = map.find(Id);
    if (it == map.end()) return nullptr;
    UIParticleBase* p = it->second.Get();
    // Destroyed some other way than through the manager: forget it.
    if (!p || p->IsDestroyPending() || p->gameObject()->IsDestroyPending()) {
        map.erase(it);
        return nullptr;
    }
    return p;
}

bool ParticleManager::PlayLive(const std::string& Id, int loopCount, const Action& onComplete) {
    UIParticleBase* p = Live(Id);
    if (!p) return false;
    p->Play(loopCount, onComplete);
    return true;
}

// Strings and callback are taken by value and the parent as a handle, because Play returns while
// the load may still be pending and the caller's arguments may be gone by then.
engine::Task<void> ParticleManager::PlayAsync(std::string Id, std::string resourcePath,
                                              engine::Handle<engine::GameObject> parent, Action onComplete,
                                              int loopCount, bool autoClear, engine::Vector3 localPosition,
                                              engine::Vector3 localScale, float localRotationZ) {
    // Two plays of one id can both get past this check while neither has loaded, which is why the
    // id is looked up again before it is recorded.
    if (PlayLive(Id, loopCount, onComplete)) co_return;
    bool hadParent = !parent.IsNull();
    // A copy, so that a SetLoader call during the load cannot destroy the function while it is in
    // use.
    Loader loader = S().loader ? S().loader : Loader(LoadFromAssetSource);
    std::shared_ptr<engine::PrefabAsset> effect = co_await loader(resourcePath);
    if (!effect) co_return;

    engine::GameObject* instance = engine::Instantiate(*effect);
    if (!instance) co_return;
    if (instance->GetComponentsInChildren<engine::ParticleSystem>(true).empty()) {
        engine::LogWarning("ParticleManager: " + resourcePath + " holds no particle system");
        engine::Destroy(instance);
        co_return;
    }
    if (hadParent && parent.IsDestroyed()) {
        // The window it was meant for closed while it loaded.
        engine::Destroy(instance);
        co_return;
    }
    instance->SetParent(parent.Get(), false);
    auto* t = instance->transform();
    t->SetLocalPosition(localPosition);
    t->localRotationZ = localRotationZ;
    t->localScale = localScale;

    auto* particle = instance->GetComponent<UIParticleBase>();
    if (!particle) {
        particle = dynamic_cast<UIParticleBase*>(instance->AddComponent(kEffectTypeName));
        if (!particle) {
            engine::Destroy(instance);
            throw std::runtime_error(std::string("ParticleManager: no effect component type \"") +
                                     kEffectTypeName + "\"");
        }
        // Only a component added here takes these two from the arguments; one that came with the
        // prefab keeps its own.
        particle->Id = Id;
        particle->AutoClear = autoClear;
    }
    // Another play of the same id finished loading first.
    if (Live(particle->Id)) {
        engine::Destroy(instance);
        throw std::runtime_error("ParticleManager: id \"" + particle->Id + "\" is already playing");
    }
    S().particleMap[particle->Id] = particle;
    PlayLive(Id, loopCount, onComplete);
}

void ParticleManager::Stop(const std::string& Id) {
    if (UIParticleBase* p = Live(Id)) p->Stop();
}

void ParticleManager::Clear(const std::string& Id) {
    UIParticleBase* p = Live(Id);
    if (!p) return;
    S().particleMap.erase(Id); // first: clearing may come back here through ClearFromManager
    p->Clear();
}

void ParticleManager::ClearAll() {
    // Iterates over a copy, since an effect's Clear may come back through ClearFromManager and
    // erase from the real map. Effects still loading are not in the map yet and are not reached.
    auto live = S().particleMap;
    for (auto& [id, handle] : live)
        if (UIParticleBase* p = handle.Get(); p && !p->IsDestroyPending()) p->Clear();
    S().particleMap.clear();
}

// May still list effects destroyed elsewhere: an entry is dropped only when its id is next looked
// up, or by a clear.
const std::map<std::string, engine::Handle<UIParticleBase>>& ParticleManager::particleMap() {
    return S().particleMap;
}

const std::map<std::string, ParticleData>& ParticleManager::particleDataMap() {
    return S().particleDataMap;
}

// An empty loader brings the default back, as PlayAsync tests for one. Loads already started keep
// the loader they copied.
void ParticleManager::SetLoader(Loader loader) {
    S().loader = std::move(loader);
}

} // namespace game
