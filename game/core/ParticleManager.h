#pragma once
// UI particle effects by text id: described once (Registry), played by id under a parent, and
// the live ones kept so that they can be stopped or cleared one by one or all together.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class PrefabAsset;
} // namespace engine

namespace game {

// What the manager asks of a UI particle effect. The UI layer's effect component derives from
// it and is registered under the type name "UIParticle", which the manager adds to a loaded
// effect that has none.
class UIParticleBase : public engine::Component {
public:
    std::string Id;
    bool AutoClear = false;

    // `loopCount` cycles (0: until stopped), then `onComplete` when set.
    virtual void Play(int loopCount, std::function<void()> onComplete) = 0;
    virtual void Stop() = 0;
    // Stops and destroys the effect's object.
    virtual void Clear() = 0;
    // Clear of the manager with this effect's id, which clears it and forgets it.
    void ClearFromManager();
};

struct ParticleData {
    std::string Id;
    std::string ResourcePath;
    int LoopCount = 0;
    bool AutoClear = false;
    engine::Handle<UIParticleBase> Content;
};

class ParticleManager {
public:
    using Action = std::function<void()>;
    // Loads an effect's window file by its full resource path; none when there is nothing to load.
    using Loader = std::function<engine::Task<std::shared_ptr<engine::PrefabAsset>>(const std::string& path)>;
    static constexpr const char* kEffectTypeName = "UIParticle";

    // Stores the description under `Id`, replacing an earlier one.
    static void Registry(const std::string& Id, const std::string& resourcePath, int loopCount,
                         bool autoClear);
    // A registered id with the given (or registered) loop count, at local position zero, scale one
    // and no rotation; an unregistered id does nothing.
    static void Play(const std::string& Id, engine::GameObject* parent, int loopCount, Action onComplete);
    static void Play(const std::string& Id, engine::GameObject* parent, Action onComplete);
    // A live effect with this id plays again where it is; otherwise the resource is loaded and
    // placed under `parent`, and plays. Runs on its own: nothing awaits it, a failure is logged.
    static void Play(const std::string& Id, const std::string& resourcePath, engine::GameObject* parent,
                     Action onComplete, int loopCount, bool autoClear, engine::Vector3 localPosition = {},
                     engine::Vector3 localScale = engine::Vector3::One(), float localRotationZ = 0);
    // Both do nothing for an id that is not live. Stop keeps the effect, so a later play reuses it.
    static void Stop(const std::string& Id);
    static void Clear(const std::string& Id);
    static void ClearAll();

    static const std::map<std::string, engine::Handle<UIParticleBase>>& particleMap();
    static const std::map<std::string, ParticleData>& particleDataMap();
    // Replaces how effects are loaded; by default through the current asset source.
    static void SetLoader(Loader loader);

    struct State;

private:
    static engine::Task<void> PlayAsync(std::string Id, std::string resourcePath,
                                        engine::Handle<engine::GameObject> parent, Action onComplete,
                                        int loopCount, bool autoClear, engine::Vector3 localPosition,
                                        engine::Vector3 localScale, float localRotationZ);
    // Plays the live effect with this id; false when there is none.
    static bool PlayLive(const std::string& Id, int loopCount, const Action& onComplete);
    static UIParticleBase* Live(const std::string& Id);
};

} // namespace game
