#pragma once
// The guides report their progress as the analytics event "guide" with its "guide_step".

#include "game/data/player/RuleHooks.h"

namespace game {

inline void TrackGuideStep(int step) {
    if (auto& track = RuleHooks::Instance().trackEvent) track("guide", Json{{"guide_step", step}});
}

} // namespace game
