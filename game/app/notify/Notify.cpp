#include "game/app/notify/Notify.h"

#include "engine/ComponentRegistry.h"
#include "engine/Runtime.h"
#include "game/app/notify/LocalNotification.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/ConstVal.h"
#include "game/data/player/PlayerData.h"

#include <algorithm>
#include <ctime>

namespace game {

namespace {

constexpr int64_t kDay = 24 * 3600;
const engine::Color kBackground{1.f, 68 / 255.f, 68 / 255.f, 1.f};

void Send(int id, int64_t fireDate, const std::string& title, const std::string& message) {
    LocalNotification::SendNotification(id, fireDate, title, message, kBackground, false, false, false, "app_icon",
                                        "", "default");
}

// `days` local days after the date of `unixSeconds`, at `hour`:00:00 local time; calendar days, so
// a daylight-saving change in between keeps the hour.
int64_t LocalDayAt(int64_t unixSeconds, int days, int hour) {
    const auto& clock = engine::Runtime::Current().wallClock();
    std::tm local = clock.LocalTime(unixSeconds);
    local.tm_mday += days;
    local.tm_hour = hour;
    local.tm_min = 0;
    local.tm_sec = 0;
    return clock.FromLocalTime(local);
}

} // namespace

void Notify::Awake() {
    PlayerData::Instance();
}

void Notify::Update() {
    NotifyOnNextDay();
}

void Notify::OnApplicationPause(bool paused) {
    if (!paused) return;
    NotifyEnergy();
    NotifyDaily();
}

int64_t Notify::NextLocalMidnight(int64_t unixSeconds) {
    const int64_t next = LocalDayAt(unixSeconds, 1, 0);
    // A zone whose midnight a change skips may answer an instant near it; never one not ahead.
    return next > unixSeconds ? next : unixSeconds + kDay;
}

void Notify::NotifyOnNextDay() {
    const int64_t now = TimeUtil::ServerTime();
    if (now < timeNextDay_) return;
    timeNextDay_ = NextLocalMidnight(now);
    GameGlobal::Instance().EventManager().OnNextDay.Invoke();
}

void Notify::NotifyEnergy() {
    const auto& me = PlayerData::Instance();
    const int cap = PlayerData::EnergyCap();
    if (me.energy >= cap) return;
    const int64_t t = ConstVal::EnergyRecoverT;
    const int64_t toFull = (me.lastUEnergyT - TimeUtil::ServerTime()) + t + t * std::max(cap - me.energy - 1, 0);
    if (toFull <= 30) return;
    Send(EnergyId, TimeUtil::ClientTime() + toFull, "体力满了", "您的体力已满，快来答成语吧！");
}

void Notify::NotifyDaily() {
    const int64_t now = TimeUtil::ClientTime();
    const int64_t tomorrow = now + kDay;
    int ahead = 1;
    if (tomorrow >= LocalDayAt(now, ahead, DailyHour)) ++ahead;
    for (int d : DailyDays)
        Send(DailyBaseId + d, LocalDayAt(now, ahead + d - 1, DailyHour), "",
             "一日学一日功，一日不学十日空。快来学成语吧！");
}

void RegisterNotifyComponents() {
    engine::ComponentRegistry::Get().Register<Notify>("Notify");
}

} // namespace game
