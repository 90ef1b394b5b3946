#pragma once
// Named countdown clocks driven by frame updates; they make up for the time the app spent
// paused and can remember an end time in the preference file store.

#include "engine/Component.h"
#include "game/core/TimerClock.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class TimerManager : public engine::Component {
public:
    // Creates "TimerManager" under the scene object "UIRoot", which must exist.
    static void Initialize();

    // None only when a handler of an existing clock removed it while it restarted.
    static TimerClock* Add(const std::string& id, float totalSeconds, float startSeconds, int repeatCount,
                           int intervalMs);
    static TimerClock* Add(int id, float totalSeconds, float startSeconds, int repeatCount, int intervalMs) {
        return Add(std::to_string(id), totalSeconds, startSeconds, repeatCount, intervalMs);
    }
    static void Remove(const std::string& id);
    static void Remove(int id) { Remove(std::to_string(id)); }
    static TimerClock* Get(const std::string& id);
    static TimerClock* Get(int id) { return Get(std::to_string(id)); }
    static TimerClock* AddSave(const std::string& id, int totalSeconds);
    // A one-shot after `ms`; -1 (and an error logged) for a time that rounds to no milliseconds.
    static int SetTimeOut(std::function<void()> handler, float ms);
    static void ClearTimeOut(int id) { Remove(id); }
    static void Reset();
    static void UpdateIntervalProperty(const std::string& name);
    static float GetIntervalProperty(const std::string& name);
    static size_t ClockCount();

    // Runs all clocks by one frame of `deltaMs` (whole milliseconds).
    static void Step(int deltaMs);

    void Update() override;
    void OnApplicationPause(bool paused) override;

    struct State;
};

} // namespace game
