#include "engine/Time.h"

#include "engine/Runtime.h"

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

int SystemWallClock::UtcOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

Time& Time::Get() {
    return Runtime::Current().time();
}

double Time::realtimeSinceStartup() {
    return Runtime::Current().realtimeSinceStartup();
}

} // namespace engine
