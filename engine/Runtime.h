#pragma once
// The application: scene roots, frame loop, task scheduler, time, and the process services
// (paths, preferences, random numbers, singletons).
//
// One frame, in order:
//   1. platform events and input            (Phase::Input hooks)
//   2. the frame updater's pre-update hooks  (components with the lowest ExecutionOrder)
//   3. components' Start (first frame only), FixedUpdate (as many fixed steps as are due) and Update
//   4. due task continuations and polls
//   5. tweens and animation players          (Phase::Animate hooks)
//   6. LateUpdate
//   7. post-update hooks and the main-thread action queue (components with the highest order)
//   8. deferred destroys
//   9. layout                                (Phase::Layout hooks)
//  10. render                                (Phase::Render hooks)

#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Time.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
class Component;
class MainThreadQueue;
class Object;
class PlayerPrefs;
class Random;
namespace detail {
class Scheduler;
}

struct RuntimeOptions {
    // Virtual time: each frame advances the clocks by `frameStep` and never sleeps.
    bool virtualTime = true;
    double frameStep = 1.0 / 60;
    // Where saves, logs and caches go; empty means the XDG folders.
    std::filesystem::path dataDir;
    std::filesystem::path cacheDir;
    uint64_t randomSeed = 0; // 0: a seed from the device
};

enum class Phase { Input, Animate, Layout, Render };

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this process; there is exactly one while the game or a test runs.
    static Runtime& Current();
    static bool Exists();

    const RuntimeOptions& options() const { return options_; }
    Time& time() { return time_; }
    const FrameClock& frameClock() const { return *frameClock_; }
    const WallClock& wallClock() const { return *wallClock_; }
    // Tests replace the device clock to simulate a player changing it.
    VirtualWallClock* virtualWallClock() { return virtualWall_; }
    void SetWallClock(std::unique_ptr<WallClock> clock);
    double realtimeSinceStartup() const { return frameClock_->Now() - startClock_; }

    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& cacheDir() const { return cacheDir_; }
    PlayerPrefs& prefs();
    Random& random();
    detail::Scheduler& scheduler() { return *scheduler_; }
    // Any thread may post here; the actions run in step 7 of the next frame.
    MainThreadQueue& mainThreadQueue() { return *mainThread_; }

    // One frame, in the order written above.
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `seconds` of frame-clock time have passed.
    void RunFor(double seconds);
    // Runs frames until the predicate holds or `maxFrames` ran; answers whether it holds. On the
    // real clock the frames are paced at `frameStep`, so `maxFrames` bounds the wait in time too.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000);
    // On the real clock: frames at about 60 per second until Quit() or the time runs out (<0: none).
    void RunRealtime(double maxSeconds = -1);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The application's pause and focus, as the phone reports them.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    int AddPhaseHook(Phase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Process-wide singletons, created on first use and destroyed with the runtime (so each test
    // starts clean), last created first.
    template <class T>
    T& Singleton() {
        auto key = std::type_index(typeid(T));
        if (auto it = singletonIndex_.find(key); it != singletonIndex_.end())
            return *static_cast<T*>(singletons_[it->second].ptr.get());
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        singletonIndex_[key] = singletons_.size();
        singletons_.push_back({SingletonPtr(owned.release(), [](void* p) { delete static_cast<T*>(p); })});
        return *raw;
    }
    template <class T>
    bool HasSingleton() const {
        return singletonIndex_.count(std::type_index(typeid(T))) != 0;
    }
    // Drops one singleton so that the next use builds it afresh.
    template <class T>
    void ResetSingleton() {
        auto it = singletonIndex_.find(std::type_index(typeid(T)));
        if (it == singletonIndex_.end()) return;
        singletons_[it->second].ptr.reset();
        singletonIndex_.erase(it);
    }

private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(Object*);
    friend GameObject* Instantiate(GameObject*, GameObject*, bool);

    using SingletonPtr = std::unique_ptr<void, void (*)(void*)>;
    struct SingletonEntry {
        SingletonPtr ptr;
    };
    struct HookEntry {
        int id;
        Phase phase;
        std::function<void()> fn;
    };

    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    void RegisterLive(Component* c);
    void UnregisterLive(Component* c);
    void ScheduleDestroy(Object* o);
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void MergeLive();
    void RunHooks(Phase phase);
    void ForEachLive(const std::function<void(Component*)>& fn);

    RuntimeOptions options_;
    Time time_;
    std::unique_ptr<FrameClock> frameClock_;
    VirtualFrameClock* virtualFrame_ = nullptr;
    std::unique_ptr<WallClock> wallClock_;
    VirtualWallClock* virtualWall_ = nullptr;
    double startClock_ = 0;
    double lastFrameClock_ = 0;
    std::filesystem::path dataDir_, cacheDir_;
    std::unique_ptr<PlayerPrefs> prefs_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<detail::Scheduler> scheduler_;
    std::unique_ptr<MainThreadQueue> mainThread_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> live_;        // sorted by ExecutionOrder; nullptr marks a removed slot
    std::vector<Component*> pendingLive_; // enabled since the last merge
    bool liveHoles_ = false;
    std::vector<std::shared_ptr<Liveness>> pendingDestroy_;
    std::vector<HookEntry> hooks_;
    int nextHookId_ = 1;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    std::map<std::type_index, size_t> singletonIndex_;
    std::vector<SingletonEntry> singletons_;
};

// Runs `fn`, logging (never passing on) any failure: the guard at every boundary of game code.
void Guarded(const char* where, const std::function<void()>& fn);

} // namespace engine
