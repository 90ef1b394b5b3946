#pragma once
// The game's local notifications. The desktop has no notification service, so nothing reaches the
// device: each request is logged with the time it would be posted at, which is what tests read.

#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class LocalNotification {
public:
    enum class RepeatInterval { Year = 4, Month = 8, Day = 16, Hour = 32, Minute = 64, Week = 256, Quarter = 2048 };
    enum class Importance { None = 0, Min = 1, Low = 2, Default = 3, High = 4, Max = 5 };

    // A notification button; with a handler, its scene object gets "OnAction".
    struct Action {
        Action(std::string identifier, std::string title, std::string handler = {})
            : identifier(std::move(identifier)), title(std::move(title)), handler(std::move(handler)) {}
        std::string identifier;
        std::string title;
        std::string icon;
        bool foreground = true;
        std::string handler;
        std::string handlerMethod = handler.empty() ? std::string() : "OnAction";
    };

    // `fireDate` is an instant (seconds since 1970 UTC). Returns `id`.
    static int SendNotification(int id, int64_t fireDate, const std::string& title, const std::string& message,
                                engine::Color bgColor, bool sound, bool vibrate, bool lights,
                                const std::string& bigIcon, const std::string& soundName, const std::string& channel);
    static int SendRepeatingNotification(int id, int64_t fireDate, RepeatInterval repeatInterval,
                                         const std::string& title, const std::string& message, engine::Color bgColor,
                                         bool sound, bool vibrate, bool lights, const std::string& bigIcon,
                                         const std::string& soundName, const std::string& channel);
    static void CancelNotification(int id);
    static void ClearNotifications();
    static void CreateChannel(const std::string& identifier, const std::string& name, const std::string& description,
                              engine::Color lightColor, bool enableLights, const std::string& soundName,
                              Importance importance, bool vibrate, const std::vector<int64_t>& vibrationPattern);
    static void Init() {}
    // The application id of the channel this build ships; empty when the table does not list it.
    static std::string bundleIdentifier();
    // 0xRRGGBB; alpha is dropped.
    static int ToInt(engine::Color color);

    // The time a notification would be posted at: none fires at night, so 23:00 and later move to
    // 08:00 the next day and anything before 08:00 to 08:00 the same day.
    static int64_t AllowedFireTime(int64_t fireDate);
};

} // namespace game
