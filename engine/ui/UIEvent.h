#pragma once
// The widgets' events (`button->onClick.AddListener(...)`). A raise calls the listeners as they
// stood when it began; each runs guarded, so one failing listener is logged and the rest still run.

#include "engine/Runtime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id AddListener(Listener fn) {
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        Id id = ++lastId_;
        next->push_back({id, std::move(fn)});
        list_ = std::move(next);
        return id;
    }
    void RemoveListener(Id id) {
        if (!list_) return;
        auto next = std::make_shared<List>();
        for (auto& e : *list_)
            if (e.id != id) next->push_back(e);
        list_ = std::move(next);
    }
    void RemoveAllListeners() { list_.reset(); }
    int listenerCount() const { return list_ ? static_cast<int>(list_->size()) : 0; }

    void Invoke(Args... args) const {
        if (!list_) return;
        auto snapshot = list_; // listeners may add or remove listeners while we walk
        for (auto& e : *snapshot) {
            if (!e.fn) continue;
            Guarded("UI event listener", [&] { e.fn(args...); });
        }
    }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> list_;
    Id lastId_ = 0;
};

} // namespace engine
