#pragma once
// A multicast event with a fixed argument list. A raise calls the handlers as they stood when
// it began, in order of subscription; a failing handler is logged and the others still run.

#include "engine/Object.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

void LogHandlerFailure(const char* eventName, const std::exception_ptr& error);

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    explicit Event(const char* name = "event") : name_(name) {}

    // Returns the subscription's id, for Remove.
    Id Add(Handler h) {
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        Id id = ++lastId_;
        next->push_back({id, std::move(h)});
        list_ = std::move(next);
        return id;
    }
    void Remove(Id id) {
        if (!list_) return;
        auto next = std::make_shared<List>();
        next->reserve(list_->size());
        for (auto& e : *list_)
            if (e.id != id) next->push_back(e);
        list_ = next->empty() ? nullptr : std::move(next);
    }
    void Clear() { list_.reset(); }
    bool empty() const { return !list_ || list_->empty(); }
    size_t count() const { return list_ ? list_->size() : 0; }

    void Invoke(Args... args) const {
        if (!list_) return;
        auto snapshot = list_; // handlers may subscribe or unsubscribe while we walk
        for (auto& e : *snapshot) {
            try {
                e.fn(args...);
            } catch (...) {
                LogHandlerFailure(name_, std::current_exception());
            }
        }
    }

private:
    struct Entry {
        Id id;
        Handler fn;
    };
    using List = std::vector<Entry>;
    const char* name_;
    std::shared_ptr<const List> list_;
    Id lastId_ = 0;
};

} // namespace game
