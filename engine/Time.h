#pragma once
// Frame time and the clocks behind it. Both the frame clock and the device's wall clock are
// injectable: tests run the real frame loop on a virtual clock.

#include <cstdint>
#include <ctime>

namespace engine {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Monotonic seconds.
    virtual double Now() const = 0;
};

class RealFrameClock final : public FrameClock {
public:
    double Now() const override;
};

// Advances only when told: the loop adds one fixed step per frame.
class VirtualFrameClock final : public FrameClock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

// The device's date and time, which a player can change.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t NowUnixMs() const = 0;
    // Offset of local time from universal time in force at that instant, in seconds: across a
    // daylight-saving change two instants may differ in it.
    virtual int UtcOffsetSecondsAt(int64_t unixSeconds) const = 0;
    int UtcOffsetSeconds() const { return UtcOffsetSecondsAt(NowUnixMs() / 1000); }

    // The local date and time of an instant, by the instant's own offset. The one place game
    // code turns instants into local time.
    std::tm LocalTime(int64_t unixSeconds) const;
    // The instant a local date and time names (tm_year, tm_mon, tm_mday, tm_hour, tm_min, tm_sec).
    // A time that a change skips or repeats answers one of the instants near it.
    int64_t FromLocalTime(const std::tm& local) const;
};

class SystemWallClock final : public WallClock {
public:
    int64_t NowUnixMs() const override;
    int UtcOffsetSecondsAt(int64_t unixSeconds) const override;
};

class VirtualWallClock final : public WallClock {
public:
    explicit VirtualWallClock(int64_t startUnixMs = 1798761600000 /* 2027-01-01 UTC */,
                              int utcOffset = 8 * 3600)
        : now_(startUnixMs), offset_(utcOffset) {}
    int64_t NowUnixMs() const override { return now_; }
    // A zone without daylight saving: one offset for every instant.
    int UtcOffsetSecondsAt(int64_t) const override { return offset_; }
    void Set(int64_t unixMs) { now_ = unixMs; }
    void Advance(int64_t ms) { now_ += ms; }
    void SetUtcOffset(int seconds) { offset_ = seconds; }

private:
    int64_t now_;
    int offset_;
};

// What game code reads about time; updated by the loop at the start of each frame.
struct Time {
    float deltaTime = 0;         // scaled seconds of this frame
    float unscaledDeltaTime = 0; // real seconds of this frame
    float timeScale = 1;
    double time = 0;         // scaled seconds since start
    double unscaledTime = 0; // real seconds since start, at frame start
    int frameCount = 0;
    float maximumDeltaTime = 1.0f / 3; // a long stall counts as this much game time
    float fixedDeltaTime = 0.02f;      // the fixed step's length in game time
    double fixedTime = 0;              // game time up to which fixed steps have run

    static Time& Get();
    // Real seconds since start, read now (not at frame start).
    static double realtimeSinceStartup();
};

} // namespace engine
