#pragma once
// A list of listeners raised by the animation players. A raise calls the listeners as they
// stood when it began; a listener that fails is logged and the others still run.

#include "engine/Runtime.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AnimationEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        int id = nextId_++;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, fn] : snapshot)
            if (fn) Guarded("animation event", [&] { fn(args...); });
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

} // namespace engine
