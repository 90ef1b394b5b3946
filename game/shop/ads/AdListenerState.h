#pragma once
// What a mediation listener has seen of the operation it serves: whether it ended and its result
// text. A listener serves either a load or a show at a time, and only that operation's events end
// its wait, so a preload that finishes during a show can never pass for a watched video.

#include "engine/Task.h"

#include <functional>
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

    // A load answered: "true" or the failure code. Ignored while a show is served.
    void LoadEnded(const std::string& result) {
        if (showing) return;
        suc = result;
        done = true;
    }
    // The show ended with this result. Ignored while a load is served.
    void ShowEnded(const std::string& result) {
        if (!showing) return;
        suc = result;
        done = true;
    }
    // The show got far enough to count as watched, but goes on until it closes.
    void ShowCounted() {
        if (!showing) return;
        suc = "true";
        done = false;
    }
};

// SDK listeners may be called from any thread: the change is posted to the main-thread queue and
// applied there, unless the state is gone by then.
void ApplyOnMainThread(const std::shared_ptr<AdListenerState>& state, std::function<void(AdListenerState&)> change);

// Checks `done` every 33 ms; yields the result text once the operation ended.
engine::Task<std::string> WaitForListener(std::shared_ptr<AdListenerState> state);

} // namespace game
