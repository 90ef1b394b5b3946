#pragma once
// On the hub's object from the entry into the game: raises OnNextDay once per local day, and each
// time the app goes to the background schedules the energy-full notice and the study reminders.

#include "engine/Component.h"

#include <cstdint>

namespace game {

class Notify : public engine::Component {
public:
    static constexpr int EnergyId = 1;
    static constexpr int DailyBaseId = 1000;
    static constexpr int DailyDays[] = {1, 3, 7, 15, 30};
    static constexpr int DailyHour = 20;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void NotifyOnNextDay();
    void NotifyEnergy();
    void NotifyDaily();

    // The first instant of the local day after the one `unixSeconds` lies in.
    static int64_t NextLocalMidnight(int64_t unixSeconds);
    int64_t timeNextDay() const { return timeNextDay_; }

private:
    int64_t timeNextDay_ = 0;
};

void RegisterNotifyComponents();

} // namespace game
