#include "game/shop/ads/AdListenerState.h"

namespace game {

engine::Task<std::string> WaitForListener(std::shared_ptr<AdListenerState> state) {
    while (!state->done)
        co_await engine::Delay(33);
    std::string result = state->suc;
    co_return result;
}

} // namespace game
