#pragma once
// What the player rules need of the window system and the analytics back-end, which are built
// above the data stage. Those install their handlers here once, at boot (game/core/Hook.h); an
// unset handler does nothing.

#include "engine/Math.h"
#include "engine/Task.h"
#include "game/core/Hook.h"
#include "game/core/JsonRecord.h"
#include "game/data/player/ItemNode.h"

#include <string>
#include <vector>

namespace game {

struct RuleHooks {
    static RuleHooks& Instance();

    // The out-of-energy dialog "Common/GetCoinDialog", opened without argument.
    Hook<void()> openGetCoinDialog{"openGetCoinDialog"};
    // The no-next-level tip "Common/NoNextTipLayer" (OK does nothing, no cancel, hide on OK).
    Hook<void()> openNoNextTipLayer{"openNoNextTipLayer"};
    // The toast, shown for `ms` milliseconds.
    Hook<void(const std::string& text, int ms)> showToast{"showToast"};
    // Queues items on the reward popup ("Rewards/ItemReceiveLayer") at a position; done once queued.
    Hook<engine::Task<void>(std::vector<ItemReceiveData> items, engine::Vector3 pos)> showRewards{
        "showRewards"};
    // One analytics event with its properties.
    Hook<void(const std::string& name, const Json& properties)> trackEvent{"trackEvent"};
    // User properties of the event analytics back-end (an object of numbers, flags and texts).
    Hook<void(const Json& properties)> setUserProperties{"setUserProperties"};
};

} // namespace game
