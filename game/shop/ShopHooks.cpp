#include "game/shop/ShopHooks.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace game {

namespace {

engine::Task<void> NoKeyInfo() {
    engine::LogWarning("syncKeyInfo: a seam, not connected yet");
    co_return;
}

} // namespace

ShopHooks::ShopHooks() : syncKeyInfo("syncKeyInfo", NoKeyInfo) {}

ShopHooks& ShopHooks::Instance() {
    return engine::Runtime::Current().Singleton<ShopHooks>();
}

} // namespace game
