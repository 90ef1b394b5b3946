/*
 * Owns the scene roots, clocks, scheduler and singletons, and advances them one frame at a time in
 * RunFrame. Components register into a pending list and join the sorted live list in MergeLive;
 * one that leaves during a loop turns into a null entry, so the others keep their places. Destroy
 * requests are queued and carried out after LateUpdate, before the layout and render hooks.
 * Component callbacks and hooks run inside Call or Guarded, which log exceptions so that one
 * failure does not end the frame. Only one Runtime can exist at a time, published through an
 * atomic pointer.
 */
#include "engine/Runtime.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Read by threads that post main-thread actions.
std::atomic<Runtime*> current{nullptr};

// An empty variable is treated like an unset one, and /tmp stands in when HOME gives nothing
// either.
fs::path XdgDir(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && *v) return fs::path(v) / "idiom-crossword";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / fallback / "idiom-crossword";
}

// MissingObjectError is itself a std::exception, so its handler has to come first to get its own
// message.
template <class F>
void Call(const char* where, Component* c, F&& f) {
    try {
        f();
    } catch (const MissingObjectError& e) {
        LogError(std::string(where) + " of " + c->type().name + ": missing object: " + e.what());
    } catch (const std::exception& e) {
        LogError(std::string(where) + " of " + c->type().name + " failed: " + e.what());
    } catch (...) {
        LogError(std::string(where) + " of " + c->type().name + " failed");
    }
}
} // namespace

void Guarded(const char* where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const MissingObjectError& e) {
        LogError(std::string(where) + ": missing object: " + e.what());
    } catch (const std::exception& e) {
        LogError(std::string(where) + " failed: " + e.what());
    } catch (...) {
        LogError(std::string(where) + " failed");
    }
}

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), mainThread_(std::make_unique<MainThreadQueue>()) {
    Runtime* none = nullptr;
    // Claims the single slot before anything else is built. A second Runtime throws here and
    // leaves the first in place, since the destructor, which clears the slot, does not run for a
    // constructor that threw.
    if (!current.compare_exchange_strong(none, this)) throw std::logic_error("a Runtime already exists");
    if (options_.virtualTime) {
        auto clock = std::make_unique<VirtualFrameClock>();
        // A plain pointer into the clock that frameClock_ owns; being non-null is also how the run
        // loops recognize virtual time.
        virtualFrame_ = clock.get();
        frameClock_ = std::move(clock);
        auto wall = std::make_unique<VirtualWallClock>();
        virtualWall_ = wall.get();
        wallClock_ = std::move(wall);
    } else {
        frameClock_ = std::make_unique<RealFrameClock>();
        wallClock_ = std::make_unique<SystemWallClock>();
    }
    startClock_ = lastFrameClock_ = frameClock_->Now();
    dataDir_ = options_.dataDir.empty() ? XdgDir("XDG_DATA_HOME", ".local/share") : options_.dataDir;
    cacheDir_ = options_.cacheDir.empty() ? XdgDir("XDG_CACHE_HOME", ".cache") : options_.cacheDir;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec)
        LogError("the data folder " + dataDir_.string() + " cannot be made (" + ec.message() +
                 "): nothing will be saved");
    fs::create_directories(cacheDir_, ec);
    // A randomSeed of 0 means that none was chosen, so a fresh one is drawn.
    uint64_t seed = options_.randomSeed ? options_.randomSeed : std::random_device{}();
    random_ = std::make_unique<Random>(seed);
    scheduler_ = std::make_unique<detail::Scheduler>();
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    // The scene first (its OnDestroy handlers may still use singletons), then suspended tasks,
    // then the singletons, newest first.
    for (int round = 0; round < 2; ++round) {
        // Ends only because DestroyNow takes the root out of roots_.
        while (!roots_.empty())
            DestroyNow(roots_.back().get());
        pendingDestroy_.clear();
        scheduler_->DestroyAllFrames();
        while (!singletons_.empty()) {
            singletons_.back().ptr.reset();
            singletons_.pop_back();
        }
        singletonIndex_.clear();
    }
    scheduler_->DestroyAllFrames();
    scheduler_.reset();
    // Cleared last, since the handlers run above may still call Runtime::Current.
    current = nullptr;
}

Runtime& Runtime::Current() {
    Runtime* rt = current.load();
    if (!rt) throw std::logic_error("no Runtime is running");
    return *rt;
}

bool Runtime::Exists() {
    return current.load() != nullptr;
}

void Runtime::SetWallClock(std::unique_ptr<WallClock> clock) {
    // Null when the new clock is of another kind; RunFrame then no longer advances the wall clock
    // itself.
    virtualWall_ = dynamic_cast<VirtualWallClock*>(clock.get());
    wallClock_ = std::move(clock);
}

PlayerPrefs& Runtime::prefs() {
    // Built on first request; the file itself is not read until a value is asked for or changed.
    if (!prefs_) prefs_ = std::make_unique<PlayerPrefs>(dataDir_ / "prefs.json");
    return *prefs_;
}

Random& Runtime::random() {
    return *random_;
}

void Runtime::AddRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

// Hands ownership to the caller without destroying anything; null when the object is not a root.
std::unique_ptr<GameObject> Runtime::TakeRoot(GameObject* root) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == root) {
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    return nullptr;
}

// Only queued, so a component added during a loop over live_ does not move the entries being
// walked. Slot -1 means that it has no place in live_ yet.
void Runtime::RegisterLive(Component* c) {
    c->liveSlot_ = -1;
    pendingLive_.push_back(c);
}

void Runtime::UnregisterLive(Component* c) {
    if (c->liveSlot_ >= 0 && static_cast<size_t>(c->liveSlot_) < live_.size() && live_[c->liveSlot_] == c) {
        // Nulled instead of erased, because a loop may be walking live_ by index; MergeLive closes
        // the gap later.
        live_[c->liveSlot_] = nullptr;
        liveHoles_ = true;
    } else {
        auto it = std::find(pendingLive_.begin(), pendingLive_.end(), c);
        if (it != pendingLive_.end()) pendingLive_.erase(it);
    }
    c->liveSlot_ = -1;
}

void Runtime::MergeLive() {
    if (liveHoles_) {
        // Gaps go first: the sort and the renumbering below dereference each entry.
        live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
        liveHoles_ = false;
    }
    if (!pendingLive_.empty()) {
        live_.insert(live_.end(), pendingLive_.begin(), pendingLive_.end());
        pendingLive_.clear();
        // Stable, so components of equal order keep the order in which they registered. Live A(0),
        // B(0) and pending C(-10), D(0) become C, A, B, D.
        std::stable_sort(live_.begin(), live_.end(), [](Component* a, Component* b) {
            return a->ExecutionOrder() < b->ExecutionOrder();
        });
    }
    // Both steps above move entries, and UnregisterLive finds a component by its slot.
    for (size_t i = 0; i < live_.size(); ++i)
        live_[i]->liveSlot_ = static_cast<int>(i);
}

void Runtime::ForEachLive(const std::function<void(Component*)>& fn) {
    MergeLive();
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]) fn(c);
}

void Runtime::ScheduleDestroy(Object* o) {
    // Queues the marker, not the pointer, so an object that dies before its turn can still be
    // recognized.
    pendingDestroy_.push_back(o->liveness());
}

void Runtime::ProcessDestroys() {
    // OnDestroy handlers may destroy more; those go in the same pass.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // A copy, because a handler that destroys more grows the vector, which would invalidate a
        // reference. An object already gone, such as a child whose parent came earlier in the
        // queue, is skipped.
        auto life = pendingDestroy_[i];
        if (!life->alive) continue;
        if (auto* go = dynamic_cast<GameObject*>(life->object))
            DestroyNow(go);
        else if (auto* c = dynamic_cast<Component*>(life->object))
            DestroyComponentNow(c);
    }
    pendingDestroy_.clear();
}

namespace {
// Lists a parent's components before its children's, which makes the callbacks run from the top
// down.
void CollectComponents(GameObject* go, std::vector<Component*>& out) {
    for (auto& c : go->components())
        out.push_back(c.get());
    for (auto& ch : go->children())
        CollectComponents(ch.get(), out);
}
} // namespace

// Disables the whole tree before the first OnDestroy, so those handlers find the other components
// disabled but normally still in existence. The memory is released only after both passes.
void Runtime::DestroyNow(GameObject* go) {
    // Keeps a Destroy call made by a handler from queuing this object again.
    go->destroyPending_ = true;
    std::vector<Component*> all;
    CollectComponents(go, all);
    // A handler may delete a component listed here, so the marker is asked before each raw pointer
    // is used.
    std::vector<std::shared_ptr<Liveness>> lives;
    for (auto* c : all)
        lives.push_back(c->liveness());
    for (size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (!lives[i]->alive || !c->live_) continue;
        // Cleared before the handler runs, so a nested destroy does not call OnDisable a second
        // time.
        c->live_ = false;
        ++c->routineGeneration_;
        UnregisterLive(c);
        Call("OnDisable", c, [c] { c->OnDisable(); });
    }
    for (size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (!lives[i]->alive || !c->awoken_ || c == c->gameObject()->transform()) continue;
        Call("OnDestroy", c, [c] { c->OnDestroy(); });
    }
    auto owned = go->DetachFromParent();
    owned.reset();
}

void Runtime::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (c == go->transform()) {
        LogError("a transform cannot be destroyed on its own: " + go->name());
        return;
    }
    if (c->live_) {
        c->live_ = false;
        ++c->routineGeneration_;
        UnregisterLive(c);
        Call("OnDisable", c, [c] { c->OnDisable(); });
    }
    // Held across OnDestroy, which may delete c and its game object with it; neither may be
    // touched before the check below.
    auto life = c->liveness();
    if (c->awoken_) Call("OnDestroy", c, [c] { c->OnDestroy(); });
    if (!life->alive) return;
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Moved out first, so c is deleted at the end of this block, when the list no longer
            // holds it and ComponentsChanged has run.
            auto owned = std::move(*it);
            list.erase(it);
            go->ComponentsChanged();
            break;
        }
}

int Runtime::AddPhaseHook(Phase phase, std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Runtime::RemovePhaseHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void Runtime::RunHooks(Phase phase) {
    // Hooks added during this run lie beyond n and wait for the next run of their phase.
    size_t n = hooks_.size();
    for (size_t i = 0; i < n; ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn; // a hook may add hooks, which moves the list
        Guarded("frame hook", fn);
    }
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const HookEntry& h) { return !h.fn; }),
                 hooks_.end());
}

void Runtime::RunFrame() {
    // Clocks.
    if (virtualFrame_) {
        virtualFrame_->Advance(options_.frameStep);
        // Adding 0.5 rounds to whole milliseconds: a step of 1/60 s gives 17.
        if (virtualWall_) virtualWall_->Advance(static_cast<int64_t>(options_.frameStep * 1000 + 0.5));
    }
    double now = frameClock_->Now();
    double dt = now - lastFrameClock_;
    lastFrameClock_ = now;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    // The cap keeps a long stall from becoming one huge step. With a maximum of 0.25 and a
    // timeScale of 0.5, a gap of 2 s advances the game by 0.125 s, while unscaledDeltaTime shows
    // all 2.
    time_.deltaTime = static_cast<float>(std::min<double>(dt, time_.maximumDeltaTime) * time_.timeScale);
    time_.time += time_.deltaTime;
    time_.unscaledTime = now - startClock_;
    ++time_.frameCount;

    RunHooks(Phase::Input);

    MergeLive();
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && !c->started_) {
            // Set before the call, so a Start that throws is not tried again next frame.
            c->started_ = true;
            Call("Start", c, [c] { c->Start(); });
        }
    }
    // Runs as many fixed steps as game time has covered, possibly none. From 0, with steps of 0.02
    // and time at 0.05, it runs at 0.02 and 0.04 and leaves the rest for later frames. The small
    // tolerance absorbs rounding.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
        time_.fixedTime += time_.fixedDeltaTime;
        for (size_t i = 0; i < n; ++i) {
            Component* c = live_[i];
            if (c && c->started_) Call("FixedUpdate", c, [c] { c->FixedUpdate(); });
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_) Call("Update", c, [c] { c->Update(); });
    }

    // Tasks resume between Update and LateUpdate; they get the frame clock, which timeScale does
    // not affect, and the scaled game time.
    scheduler_->RunDue(frameClock_->Now(), time_.time);

    RunHooks(Phase::Animate);

    n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_) Call("LateUpdate", c, [c] { c->LateUpdate(); });
    }
    // The frame updater drains this after its post hooks; without one it still runs here.
    mainThread_->Drain();

    // Before layout and render, so the hooks of those phases no longer meet objects destroyed in
    // this frame.
    ProcessDestroys();
    RunHooks(Phase::Layout);
    RunHooks(Phase::Render);
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        RunFrame();
}

void Runtime::RunFor(double seconds) {
    // The tolerance avoids an extra frame from rounding: ten steps of 0.1 add up to slightly less
    // than 1.
    double end = frameClock_->Now() + seconds - 1e-9;
    while (frameClock_->Now() < end && !quitRequested_)
        RunFrame();
}

namespace {
// Sleeps until the next frame is due on the real clock.
class FramePacer {
public:
    using clock = std::chrono::steady_clock;
    explicit FramePacer(double frameStep)
        : step_(std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(frameStep))) {}
    void Wait() {
        // Counted from the previous due time, not from the moment of waking, so small delays in
        // sleeping do not add up.
        next_ += step_;
        auto now = clock::now();
        if (next_ > now)
            std::this_thread::sleep_until(next_);
        else
            next_ = now; // fell behind: do not try to catch up
    }

private:
    clock::duration step_;
    clock::time_point next_ = clock::now();
};
} // namespace

bool Runtime::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // On the real clock the frames are paced, so the bound is also one of time (maxFrames at the
    // frame rate) and a wait measured in milliseconds can end within it.
    FramePacer pacer(options_.frameStep);
    for (int i = 0; i < maxFrames; ++i) {
        // Checked before each frame, so a condition that already holds runs none. It can be
        // evaluated twice per frame on the real clock and should have no side effects.
        if (done()) return true;
        RunFrame();
        if (!virtualFrame_ && !done()) pacer.Wait();
    }
    return done();
}

void Runtime::RunRealtime(double maxSeconds) {
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    FramePacer pacer(options_.frameStep);
    while (!quitRequested_) {
        RunFrame();
        // A negative maxSeconds means no limit. The limit is measured in real time even with a
        // virtual clock, where frames follow each other without waiting.
        if (maxSeconds >= 0 && clock::now() - start >= std::chrono::duration<double>(maxSeconds)) break;
        if (virtualFrame_) continue;
        pacer.Wait();
    }
    ForEachLive([](Component* c) { Call("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); }); });
}

void Runtime::SetPaused(bool paused) {
    // ForEachLive merges first, so components registered a moment ago are told too, even before
    // their Start.
    ForEachLive([paused](Component* c) {
        Call("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
    });
}

void Runtime::SetFocused(bool focused) {
    ForEachLive([focused](Component* c) {
        Call("OnApplicationFocus", c, [c, focused] { c->OnApplicationFocus(focused); });
    });
}

} // namespace engine
