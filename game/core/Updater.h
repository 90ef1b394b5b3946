#pragma once
// Per-frame hooks for code that is not attached to a scene object (the HTTP client, the
// heartbeat, the downloader), and the queue of actions run on the main thread.

#include "engine/Component.h"
#include "engine/MainThreadQueue.h"
#include "game/core/PriorityEvent.h"

#include <functional>

namespace game {

class PreUpdater;
class PostUpdater;

class Updater {
public:
    static Updater& Instance();
    Updater();

    PriorityEvent OnPreUpdate;
    PriorityEvent OnPostUpdate;
    PriorityEvent OnPreDestroy;
    PriorityEvent OnPostDestroy;
    PriorityEvent OnPreFixedUpdate;
    PriorityEvent OnPostFixedUpdate;

    // The runtime's queue: it exists before the updater, so posting never has to build this.
    engine::MainThreadQueue& actions;
    // The component the delayed runs of GameUtil are started on.
    engine::Handle<PostUpdater> proxy;

    void PreUpdate() { OnPreUpdate.Invoke(); }
    void PostUpdate();
    void PreFixedUpdate() { OnPreFixedUpdate.Invoke(); }
    void PostFixedUpdate() { OnPostFixedUpdate.Invoke(); }
    void PreDestroy();
    void PostDestroy();
    // Runs the queued actions, including those queued while it runs, oldest first.
    void Update();
};

// Runs first in every frame: the pre hooks come before every component's Update.
class PreUpdater : public engine::Component {
public:
    Updater* updater = nullptr;
    int ExecutionOrder() const override { return -1'000'000; }
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

// Runs last in every frame's LateUpdate: the post hooks and the main-thread queue.
class PostUpdater : public engine::Component {
public:
    Updater* updater = nullptr;
    int ExecutionOrder() const override { return 1'000'000; }
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

} // namespace game
