#pragma once
// A list of listeners with a fixed argument list: the widgets' events (`button->onClick`) and the
// game's typed events (`OnEnergyChanged`). A raise calls the listeners as they stood when it began,
// in order of subscription; each runs guarded, so one failing listener is logged and the rest still
// run. The list is copy-on-write: listeners may add or remove listeners while it is raised.
//
// Two ways to listen:
//   - `AddListener(fn)` gives an id; the listener lives as long as the event, or until
//     `RemoveListener(id)`. For listeners that live as long as the event anyway (a button's click
//     bound by the window that owns the button).
//   - `Subscribe(owner, fn)` gives a `Subscription`; the listener goes when the token is destroyed
//     and is skipped once `owner` is destroyed, so `fn` may capture `this` of the owner:
//         energyChanged_ = events.OnEnergyChanged.Subscribe(this, [this](int add) { Apply(add); });
//   - `SubscribeOnce(owner, fn)`: the same, for the next raise only (a guide waiting for one tap).

#include "engine/Object.h"
#include "engine/Subscription.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
// Logs a listener that threw, as the frame loop logs a failing callback.
void LogListenerFailure(const char* where, const std::exception_ptr& error);
} // namespace detail

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    // `name` is what the log calls a failing listener of this event.
    Event() = default;
    explicit Event(const char* name) : name_(name) {}
    // A copy has the same listeners now and its own list from then on; tokens stay with the original.
    Event(const Event& o) : name_(o.name_) {
        if (o.core_) core_ = std::make_shared<Core>(*o.core_);
    }
    Event& operator=(const Event& o) {
        if (this != &o) {
            name_ = o.name_;
            core_ = o.core_ ? std::make_shared<Core>(*o.core_) : nullptr;
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Id AddListener(Listener fn) { return core().Add(std::move(fn)); }
    void RemoveListener(Id id) {
        if (core_) core_->Remove(id);
    }
    // The listener runs while `owner` is alive (any time, for no owner) and until the token is
    // destroyed.
    [[nodiscard]] Subscription Subscribe(const Object* owner, Listener fn) {
        std::shared_ptr<Liveness> life = owner ? owner->liveness() : nullptr;
        Id id = core().Add([life = std::move(life), fn = std::move(fn)](Args... args) {
            if (!life || life->alive) fn(args...);
        });
        return Subscription([list = std::weak_ptr<Core>(core_), id] {
            if (auto core = list.lock()) core->Remove(id);
        });
    }
    // As Subscribe, taken off before its first run, so it runs at most once.
    [[nodiscard]] Subscription SubscribeOnce(const Object* owner, Listener fn) {
        std::shared_ptr<Liveness> life = owner ? owner->liveness() : nullptr;
        auto id = std::make_shared<Id>(0);
        *id = core().Add([life = std::move(life), fn = std::move(fn), id,
                          list = std::weak_ptr<Core>(core_)](Args... args) {
            if (life && !life->alive) return;
            if (auto core = list.lock()) core->Remove(*id);
            fn(args...);
        });
        return Subscription([list = std::weak_ptr<Core>(core_), id] {
            if (auto core = list.lock()) core->Remove(*id);
        });
    }
    void RemoveAllListeners() {
        if (core_) core_->list.reset();
    }
    int listenerCount() const { return core_ && core_->list ? static_cast<int>(core_->list->size()) : 0; }

    void Invoke(Args... args) const {
        if (!core_ || !core_->list) return;
        auto snapshot = core_->list;
        for (auto& e : *snapshot) {
            if (!e.fn) continue;
            try {
                e.fn(args...);
            } catch (...) {
                detail::LogListenerFailure(name_, std::current_exception());
            }
        }
    }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    using List = std::vector<Entry>;

    struct Core {
        std::shared_ptr<const List> list;
        Id lastId = 0;

        Id Add(Listener fn) {
            auto next = std::make_shared<List>(list ? *list : List{});
            Id id = ++lastId;
            next->push_back({id, std::move(fn)});
            list = std::move(next);
            return id;
        }
        void Remove(Id id) {
            if (!list) return;
            auto next = std::make_shared<List>();
            next->reserve(list->size());
            for (auto& e : *list)
                if (e.id != id) next->push_back(e);
            list = next->empty() ? nullptr : std::move(next);
        }
    };

    Core& core() {
        if (!core_) core_ = std::make_shared<Core>();
        return *core_;
    }

    const char* name_ = "event listener";
    std::shared_ptr<Core> core_;
};

} // namespace engine
