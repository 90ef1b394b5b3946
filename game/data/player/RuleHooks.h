#pragma once
// What the player rules need of the window system and the analytics back-end, which are built
// above the data stage. Those register their handlers here; an unset handler does nothing.

#include "engine/Math.h"
#include "engine/Task.h"
#include "game/core/JsonRecord.h"
#include "game/data/player/ItemNode.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

struct RuleHooks {
    static RuleHooks& Instance();

    // The out-of-energy dialog "Common/GetCoinDialog", opened without argument.
    std::function<void()> openGetCoinDialog;
    // The no-next-level tip "Common/NoNextTipLayer" (OK does nothing, no cancel, hide on OK).
    std::function<void()> openNoNextTipLayer;
    // The toast, shown for `ms` milliseconds.
    std::function<void(const std::string& text, int ms)> showToast;
    // Queues items on the reward popup ("Rewards/ItemReceiveLayer") at a position; done once queued.
    std::function<engine::Task<void>(std::vector<ItemReceiveData> items, engine::Vector3 pos)> showRewards;
    // One analytics event with its properties.
    std::function<void(const std::string& name, const Json& properties)> trackEvent;
    // User properties of the event analytics back-end (an object of numbers, flags and texts).
    std::function<void(const Json& properties)> setUserProperties;
};

} // namespace game
