#include "game/app/debug/DebugHooks.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace game {

DebugHooks::DebugHooks()
    : showUpdateNotice([] { engine::LogWarning("update notice: a seam, not connected yet"); }) {}

DebugHooks& DebugHooks::Instance() {
    return engine::Runtime::Current().Singleton<DebugHooks>();
}

} // namespace game
