#pragma once
// Handlers without arguments, called in order of descending priority. The frame updater keeps
// its phase hooks as priority events, so a frame in which nothing was added or removed
// neither sorts nor allocates.

#include "game/core/CachedList.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace game {

// A handler with an identity: the same target object and method match when removing, as a
// plain callable matches only the Action it was made into.
class Action {
public:
    Action() = default;
    template <class F>
    requires(std::is_invocable_v<F&> && !std::is_same_v<std::decay_t<F>, Action>) Action(F fn)
        : fn_(std::make_shared<const std::function<void()>>(std::move(fn))) {}
    template <class T>
    Action(T* target, void (T::*method)())
        : fn_(std::make_shared<const std::function<void()>>([target, method] { (target->*method)(); })),
          target_(target) {
        static_assert(sizeof(method) <= sizeof(MethodKey));
        std::memcpy(method_.data(), &method, sizeof(method));
    }

    void operator()() const {
        if (fn_) (*fn_)();
    }
    // The same handler: this Action or a copy of it.
    bool IsSame(const Action& other) const { return fn_ && fn_ == other.fn_; }
    bool SameTargetAndMethod(const Action& other) const {
        return target_ && target_ == other.target_ && method_ == other.method_;
    }
    bool Matches(const Action& other) const { return IsSame(other) || SameTargetAndMethod(other); }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    std::shared_ptr<const std::function<void()>> fn_;
    const void* target_ = nullptr;
    MethodKey method_{};
};

class PriorityEvent {
public:
    struct Item {
        Action action;
        int priority;
        Item(Action a, int p) : action(std::move(a)), priority(p) {}
    };

    void Add(Action action, int priority = 0);
    // Removes the first item (in the current order) that matches.
    void Remove(const Action& action);
    // As Remove, but an item matched by target and method must also have this priority.
    void Remove(const Action& action, int priority);
    void Clear();
    void Invoke();
    int Count() const { return handles ? handles->Count() : 0; }

private:
    void SortIfDirty();
    std::unique_ptr<CachedList<Item>> handles;
    bool dirty = true;
};

} // namespace game
