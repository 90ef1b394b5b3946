#pragma once
// A named countdown clock in milliseconds, advanced by the timer manager each frame.

#include "engine/Event.h"

#include <string>

namespace game {

class TimerClock {
public:
    TimerClock(std::string id, int intervalMs) : ID(std::move(id)), mDelay(intervalMs) {}

    engine::Event<float> OnUpdate{"TimerClock.OnUpdate"}; // remaining fraction of the round
    engine::Event<> OnComplete{"TimerClock.OnComplete"};
    engine::Event<> OnCompleteOnce{"TimerClock.OnCompleteOnce"};

    std::string ID;
    bool IsRunning = false;
    int TotalCount = 0; // 0 or less repeats without end
    int CompleteCount = 0;

    void Start(float totalSeconds, float startSeconds, int repeatCount);
    // One frame of `deltaMs`; answers whether the clock still runs.
    bool Update(int deltaMs);
    void Stop();
    void Pause() { IsRunning = false; }
    void Resume() { IsRunning = true; }

    int TotalSeconds() const { return mRoundTotalTime / 1000; }
    void SetTotalSeconds(int seconds) { mRoundTotalTime = seconds * 1000; }
    int LeftTime() const { return mRoundTotalTime - mRoundPassedTime; }
    // 0 for a round of no length.
    float Progress() const { return mRoundTotalTime == 0 ? 0.f : float(LeftTime()) / float(mRoundTotalTime); }
    void AddPassedSeconds(float seconds) { mRoundPassedTime += static_cast<int>(seconds * 1000); }
    void AddPassedMs(int ms) { mRoundPassedTime += ms; }
    // "hh:mm:ss" with an hour or more left, else "mm:ss".
    std::string LeftTimeString() const;

private:
    int mRoundTotalTime = 0;
    int mRoundPassedTime = 0;
    int mDelay;
    int mCurrentDelay = 0;
    int mPassedTime = 0;
};

} // namespace game
