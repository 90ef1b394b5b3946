#pragma once
// A device in a time zone with daylight saving (central Europe unless a rule is given, written as
// a POSIX rule so no zone files are needed), with a clock the test sets. The process zone is
// restored afterwards.

#include "engine/Time.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

class DaylightSavingZone {
public:
    // Five hours west of universal time, summer time from the second Sunday in March to the first
    // in November.
    static constexpr const char* WestOfUtc = "EST5EDT,M3.2.0,M11.1.0";

    explicit DaylightSavingZone(const char* rule = "CET-1CEST,M3.5.0,M10.5.0/3") {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~DaylightSavingZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    DaylightSavingZone(const DaylightSavingZone&) = delete;
    DaylightSavingZone& operator=(const DaylightSavingZone&) = delete;

private:
    std::optional<std::string> saved_;
};

// The device's zone rules with a time the test moves.
class ZonedTestClock final : public engine::WallClock {
public:
    explicit ZonedTestClock(int64_t unixMs) : now_(unixMs) {}
    int64_t NowUnixMs() const override { return now_; }
    int UtcOffsetSecondsAt(int64_t unixSeconds) const override { return zone_.UtcOffsetSecondsAt(unixSeconds); }
    void Set(int64_t unixMs) { now_ = unixMs; }

private:
    int64_t now_;
    engine::SystemWallClock zone_;
};

} // namespace testsupport
