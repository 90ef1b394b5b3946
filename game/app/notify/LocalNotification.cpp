#include "game/app/notify/LocalNotification.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ChannelData.h"
#include "game/data/player/ConstVal.h"
#include "game/data/player/InitMark.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace game {

namespace {

std::string Local(int64_t t) {
    return TimeUtil::FormatDateTime(t, "yyyy-MM-dd HH:mm:ss");
}

void LogScheduled(int id, int64_t fireDate, const std::string& repeat, const std::string& title,
                  const std::string& message) {
    engine::LogInfo("local notification " + std::to_string(id) + " for " + Local(fireDate) + ", posted at " +
                    Local(LocalNotification::AllowedFireTime(fireDate)) + repeat + ": \"" + title + "\" \"" +
                    message + "\" (not posted: no notification service on this device)");
}

} // namespace

int LocalNotification::SendNotification(int id, int64_t fireDate, const std::string& title,
                                        const std::string& message, engine::Color, bool, bool, bool,
                                        const std::string&, const std::string&, const std::string&) {
    LogScheduled(id, fireDate, "", title, message);
    return id;
}

int LocalNotification::SendRepeatingNotification(int id, int64_t fireDate, RepeatInterval repeatInterval,
                                                 const std::string& title, const std::string& message,
                                                 engine::Color, bool, bool, bool, const std::string&,
                                                 const std::string&, const std::string&) {
    LogScheduled(id, fireDate, ", repeating every " + std::to_string(static_cast<int>(repeatInterval)), title,
                 message);
    return id;
}

void LocalNotification::CancelNotification(int id) {
    engine::LogInfo("local notification " + std::to_string(id) + " cancelled");
}

void LocalNotification::ClearNotifications() {
    engine::LogInfo("local notifications cleared");
}

void LocalNotification::CreateChannel(const std::string& identifier, const std::string&, const std::string&,
                                      engine::Color, bool, const std::string&, Importance, bool,
                                      const std::vector<int64_t>&) {
    engine::LogInfo("local notification channel \"" + identifier + "\"");
}

std::string LocalNotification::bundleIdentifier() {
    const ChannelData* channel = InitMark::channelConfig();
    return channel ? channel->applicationId : std::string();
}

int LocalNotification::ToInt(engine::Color color) {
    auto byte = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); };
    return byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
}

int64_t LocalNotification::AllowedFireTime(int64_t fireDate) {
    const auto& clock = engine::Runtime::Current().wallClock();
    std::tm local = clock.LocalTime(fireDate);
    if (local.tm_hour >= ConstVal::NotifyMaxHour)
        local.tm_mday += 1;
    else if (local.tm_hour >= ConstVal::NotifyMinHour)
        return fireDate;
    local.tm_hour = ConstVal::NotifyMinHour;
    local.tm_min = 0;
    local.tm_sec = 0;
    return clock.FromLocalTime(local);
}

} // namespace game
