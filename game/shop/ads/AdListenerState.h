#pragma once
// What a mediation listener has seen of the operation it serves: whether it ended and its result
// text. A listener serves either a load or a show at a time, and only that operation's events end
// its wait, so a preload that finishes during a show can never pass for a watched video.

#include "engine/Task.h"

#include <memory>
#include <string>

namespace game {

struct AdListenerState {
    bool done = true;
    std::string suc = "false";
    bool showing = false;

    void Reset(bool forShow) {
        done = false;
        suc = "false";
        showing = forShow;
    }
};

// Checks `done` every 33 ms; yields the result text once the operation ended.
engine::Task<std::string> WaitForListener(std::shared_ptr<AdListenerState> state);

} // namespace game
