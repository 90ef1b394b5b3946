#include "game/shop/ads/AdListenerState.h"

#include "game/core/GameUtil.h"

namespace game {

void ApplyOnMainThread(const std::shared_ptr<AdListenerState>& state, std::function<void(AdListenerState&)> change) {
    std::weak_ptr<AdListenerState> weak = state;
    GameUtil::RunInMainThread([weak, change = std::move(change)] {
        if (auto s = weak.lock()) change(*s);
    });
}

engine::Task<std::string> WaitForListener(std::shared_ptr<AdListenerState> state) {
    while (!state->done)
        co_await engine::Delay(33);
    std::string result = state->suc;
    co_return result;
}

} // namespace game
