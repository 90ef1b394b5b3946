/*
 * Reads the device clock, derives server time from it and turns instants and durations into text.
 * SetServerTime stores the gap between the two clocks in the preferences, and ServerTime subtracts
 * that gap on each call, so a new offset counts at once. Both times of the last update are kept
 * per runtime and are not stored. Durations are split by plain arithmetic, whereas dates and day
 * comparisons go through the device's time zone.
 */
#include "game/core/TimeUtil.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace game {

namespace {

// The start times of the last server-time update, per runtime.
struct TimeUtilState {
    int64_t clientStartTime = 0;
    int64_t serverStartTime = 0;
};

TimeUtilState& State() {
    return engine::Runtime::Current().Singleton<TimeUtilState>();
}

// Pads to two digits but never cuts: 5 gives 05 and 123 stays 123.
std::string Two(int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}

// The search resumes behind the inserted text, so a replacement is never itself searched.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

int64_t TimeUtil::ClientTime() {
    // Toward zero, as the device clock may lie before 1970; kept within the window so that the
    // offsets taken from it stay in range.
    const int64_t seconds = engine::Runtime::Current().wallClock().NowUnixMs() / 1000;
    return std::clamp<int64_t>(seconds, -kLatestTime, kLatestTime);
}

// Neither clamped nor corrected by the stored offset, unlike ClientTime and ServerTime.
double TimeUtil::UnixNow() {
    return static_cast<double>(engine::Runtime::Current().wallClock().NowUnixMs()) / 1000.0;
}

int64_t TimeUtil::ServerTime() {
    return ClientTime() - TimeDiff();
}

void TimeUtil::SetServerTime(int64_t serverSeconds) {
    if (!IsSaneTime(serverSeconds)) {
        engine::LogError("server time " + std::to_string(serverSeconds) + " is not a sane time; ignored");
        return;
    }
    auto& s = State();
    s.serverStartTime = serverSeconds;
    s.clientStartTime = ClientTime();
    engine::LogInfo("client time: " + std::to_string(s.clientStartTime) +
                    ", server time: " + std::to_string(s.serverStartTime));
    // With the device at 1000 and the server at 940 the offset is 60; when the device reads 1100,
    // ServerTime gives 1040. SetTimeDiff applies its own range check and may still refuse the
    // offset.
    SetTimeDiff(s.clientStartTime - s.serverStartTime);
}

int64_t TimeUtil::ClientStartTime() {
    return State().clientStartTime;
}

int64_t TimeUtil::ServerStartTime() {
    return State().serverStartTime;
}

int64_t TimeUtil::TimeDiff() {
    std::string text = engine::PlayerPrefs::GetString(TimeDiffKey, "0");
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: 12x gives 0, not 12, and so does a value too large for 64
    // bits.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    if (!IsSaneOffset(value)) {
        engine::LogWarning("the stored time offset " + text + " is out of range; taken as 0");
        return 0;
    }
    return value;
}

void TimeUtil::SetTimeDiff(int64_t seconds) {
    if (!IsSaneOffset(seconds)) {
        engine::LogError("time offset " + std::to_string(seconds) + " is out of range; not stored");
        return;
    }
    engine::PlayerPrefs::SetString(TimeDiffKey, std::to_string(seconds));
    engine::PlayerPrefs::Save();
}

std::string TimeUtil::FormatTimeString(int64_t seconds, bool needHour) {
    if (seconds < 0) seconds = 0;
    // Whole days are dropped: 90061 seconds, a day and 01:01:01, reads 01:01:01, or 01:01 without
    // the hour.
    int64_t h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
    return needHour ? Two(h) + ":" + Two(m) + ":" + Two(s) : Two(m) + ":" + Two(s);
}

std::string TimeUtil::FormatTimeString1(int64_t seconds, bool needHour) {
    if (seconds < 0) seconds = 0;
    int64_t h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
    std::string text = needHour ? Two(h) + "时" : "";
    return text + Two(m) + "分" + Two(s) + "秒";
}

std::string TimeUtil::FormatTime(int64_t seconds, std::string_view format) {
    // A countdown that has run out reads zero rather than negative parts.
    if (seconds < 0) seconds = 0;
    // Here the days are kept apart: 90061 gives 1 day and a rest of 3661, that is 01, 01 and 01.
    int64_t days = seconds / 86400, rest = seconds % 86400;
    std::string text(format);
    // The inserted values are digits only, so the later passes cannot mistake them for a
    // placeholder.
    ReplaceAll(text, "dd", Two(days));
    ReplaceAll(text, "HH", Two(rest / 3600));
    ReplaceAll(text, "mm", Two(rest % 3600 / 60));
    ReplaceAll(text, "ss", Two(rest % 60));
    return text;
}

LocalDateTime TimeUtil::ToDateTime(int64_t unixSeconds) {
    std::tm tm = engine::Runtime::Current().wallClock().LocalTime(unixSeconds);
    // The C time structure counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string TimeUtil::FormatDateTime(int64_t unixSeconds, std::string_view format) {
    LocalDateTime t = ToDateTime(unixSeconds);
    std::string out;
    // A single pass from left to right: a known token is replaced whole, and anything else is
    // copied byte by byte, which keeps UTF-8 text in the pattern intact. For 5 March, MM/dd gives
    // 03/05.
    for (size_t i = 0; i < format.size();) {
        auto rest = format.substr(i);
        if (rest.starts_with("yyyy")) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d", t.year);
            out += buf;
            i += 4;
            continue;
        }
        struct Token {
            std::string_view text;
            int value;
        };
        // Matching is case sensitive, which keeps MM for the month apart from mm for the minute.
        const Token tokens[] = {
            {"MM", t.month}, {"dd", t.day}, {"HH", t.hour}, {"mm", t.minute}, {"ss", t.second}};
        bool matched = false;
        for (const auto& token : tokens)
            if (rest.starts_with(token.text)) {
                out += Two(token.value);
                i += 2;
                matched = true;
                break;
            }
        if (!matched) out += format[i++];
    }
    return out;
}

// Compares calendar dates, not spans: 23:59 and 00:01 two minutes later are different days.
bool TimeUtil::IsSameDay(int64_t a, int64_t b) {
    return ToDateTime(a).SameDate(ToDateTime(b));
}

bool TimeUtil::IsToday(int64_t unixSeconds) {
    // Today follows the corrected clock, so a wrong device time does not shift it once an offset
    // is stored.
    return IsSameDay(unixSeconds, ServerTime());
}

} // namespace game
