#pragma once
// What the developer panel reaches that is not built yet. Each entry starts as a seam that logs
// that it is one; the subsystem that arrives replaces it.

#include <functional>

namespace game {

struct DebugHooks {
    DebugHooks();
    static DebugHooks& Instance();

    // The update notice (the hot update's panel).
    std::function<void()> showUpdateNotice;
};

} // namespace game
