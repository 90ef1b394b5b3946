#pragma once
// The way back from a full-screen home mode (the marriage draw) to the home screen, and the home
// screen's current background skin that the draw copies behind itself. Both are slots so that a
// test can stand in for the home screen.

#include "engine/Task.h"

#include <functional>
#include <optional>

namespace engine {
class GameObject;
}

namespace game {

struct HomeReturn {
    static HomeReturn& Instance();

    // Shows the home screen again; `wifeIndex` is the retinue index of a new retainer to present.
    std::function<engine::Task<void>(bool needFade, std::optional<int> wifeIndex)> show;
    // The background skin the home screen shows now; none without a home screen.
    std::function<engine::GameObject*()> currentBG;

    HomeReturn();
    static engine::Task<void> Show(bool needFade, std::optional<int> wifeIndex);
    static engine::GameObject* CurrentBG();
};

} // namespace game
