#pragma once
// The game's one time base: whole seconds since 1970 UTC. Server time is the device time
// corrected by the stored offset "timeDiff" (device minus server), so it survives restarts and
// works offline. The device time is the runtime's wall clock, which tests drive virtually.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool SameDate(const LocalDateTime& o) const { return year == o.year && month == o.month && day == o.day; }
};

class TimeUtil {
public:
    // Device seconds since 1970 UTC, the fraction cut off.
    static int64_t ClientTime();
    // The same span with its fraction.
    static double UnixNow();
    // ClientTime minus the stored offset.
    static int64_t ServerTime();
    // Learns the server's current time: the offset becomes device time minus it, stored at once.
    static void SetServerTime(int64_t serverSeconds);
    // Device and server time at the last SetServerTime; 0 until then.
    static int64_t ClientStartTime();
    static int64_t ServerStartTime();

    // The stored offset, device minus server seconds ("timeDiff", a decimal text; unreadable: 0).
    static int64_t TimeDiff();
    // Stores the offset and flushes the preference store.
    static void SetTimeDiff(int64_t seconds);

    // A duration as HH:mm:ss (needHour) or mm:ss; hours within the day, negative counts as 0.
    static std::string FormatTimeString(int64_t seconds, bool needHour);
    // The same numbers followed by 时, 分 and 秒.
    static std::string FormatTimeString1(int64_t seconds, bool needHour);
    // Local date and time of an instant by a pattern of yyyy, MM, dd, HH, mm, ss.
    static std::string FormatDateTime(int64_t unixSeconds, std::string_view format);
    // A duration with days: "dd", "HH", "mm" and "ss" in the format are replaced.
    static std::string FormatTime(int64_t seconds, std::string_view format);
    // The instant in the device's time zone.
    static LocalDateTime ToDateTime(int64_t unixSeconds);
    static bool IsSameDay(int64_t a, int64_t b);
    // Same local day as ServerTime.
    static bool IsToday(int64_t unixSeconds);

    static constexpr const char* TimeDiffKey = "timeDiff";

    // The instants a save, a reply or the host may sensibly name, 1970 to 2200; anything outside
    // is a broken or hostile value. Differences of two of them cannot overflow.
    static constexpr int64_t kLatestTime = 7'258'118'400;
    static bool IsSaneTime(int64_t unixSeconds) { return unixSeconds >= 0 && unixSeconds <= kLatestTime; }
    // A device-minus-server offset as large as the window itself is no offset.
    static bool IsSaneOffset(int64_t seconds) { return seconds >= -kLatestTime && seconds <= kLatestTime; }
};

} // namespace game
