#pragma once
// A behaviour attached to a GameObject. Lifecycle, in order: Awake (when the object is first
// active), OnEnable, Start (before the first Update), Update, LateUpdate, OnDisable, OnDestroy;
// and the application's pause, focus and quit.

#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Task.h"

#include <functional>
#include <memory>

namespace engine {

class GameObject;
class RectTransform;
struct ComponentType;

// A routine started on a component; stopping it ends it at its next resume.
class Routine {
public:
    Routine() = default;
    bool IsValid() const { return static_cast<bool>(owner_); }
    bool IsRunning() const { return owner_ && !task_.IsCompleted(); }
    const Task<void>& task() const { return task_; }

private:
    friend class Component;
    std::shared_ptr<detail::RoutineOwner> owner_;
    Task<void> task_;
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    RectTransform* transform() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    // Serialized fields: window files, clones and dumps all go through this list.
    virtual void Fields(FieldVisitor&) {}

    // Lower values update earlier within a frame's Update and LateUpdate passes.
    virtual int ExecutionOrder() const { return 0; }

    // Starts `body()` as a routine owned by this component: it ends at its next resume after the
    // component is disabled or destroyed. The callable is kept alive for the routine's length.
    template <class F>
    Routine StartRoutine(F body) {
        Routine r;
        r.owner_ = MakeOwner();
        r.task_ = RunOwned(r.owner_, std::move(body));
        return r;
    }
    static void StopRoutine(const Routine& r);
    void StopAllRoutines();
    // Bumped whenever the component's routines are stopped (disable, destroy, StopAllRoutines).
    uint64_t routineGeneration() const { return routineGeneration_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;

    std::shared_ptr<detail::RoutineOwner> MakeOwner();
    static void SetPendingOwner(std::shared_ptr<detail::RoutineOwner> owner);

    template <class F>
    static Task<void> RunOwned(std::shared_ptr<detail::RoutineOwner> owner, F body) {
        // This frame, and the body's own frame below, both belong to the owner.
        SetPendingOwner(owner);
        return RunOwnedFrame(std::move(owner), std::move(body));
    }
    template <class F>
    static Task<void> RunOwnedFrame(std::shared_ptr<detail::RoutineOwner> owner, F body) {
        SetPendingOwner(owner);
        Task<void> inner = body();
        SetPendingOwner(nullptr);
        co_await inner;
    }

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable ran and OnDisable has not
    uint64_t routineGeneration_ = 0;
    int liveSlot_ = -1; // index in the runtime's update list, -1 while pending or not live
};

} // namespace engine
