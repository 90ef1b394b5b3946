#pragma once
// The argument of the home screen's show step.

#include <optional>

namespace game {

struct HomeData {
    bool needFade = false;
    // The index in the retinue of a member to present as new.
    std::optional<int> wifeIndex;
};

} // namespace game
