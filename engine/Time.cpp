#include "engine/Time.h"

#include "engine/Runtime.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {

double RealFrameClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemWallClock::NowUnixMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::UtcOffsetSecondsAt(int64_t unixSeconds) const {
    std::time_t at = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&at, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

std::tm WallClock::LocalTime(int64_t unixSeconds) const {
    // Beyond some hundred thousand years no calendar answer means anything; the bound keeps the
    // zone shift from overflowing.
    constexpr int64_t kBound = int64_t{1} << 42;
    unixSeconds = std::clamp(unixSeconds, -kBound, kBound);
    std::time_t shifted = static_cast<std::time_t>(unixSeconds + UtcOffsetSecondsAt(unixSeconds));
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    return tm;
}

int64_t WallClock::FromLocalTime(const std::tm& local) const {
    std::tm copy = local;
    int64_t asUtc = static_cast<int64_t>(timegm(&copy));
    // Guess with the offset at the local reading, then correct with the offset at the guess.
    int64_t guess = asUtc - UtcOffsetSecondsAt(asUtc);
    return asUtc - UtcOffsetSecondsAt(guess);
}

Time& Time::Get() {
    return Runtime::Current().time();
}

double Time::realtimeSinceStartup() {
    return Runtime::Current().realtimeSinceStartup();
}

} // namespace engine
