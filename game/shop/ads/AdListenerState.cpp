#include "game/shop/ads/AdListenerState.h"

namespace game {

engine::Task<std::string> WaitForListener(std::shared_ptr<AdListenerState> state) {
    co_await engine::WaitUntil([state] { return state->done; }, 33);
    co_return state->suc;
}

} // namespace game
