/*
 * Runs a countdown of one or more rounds that is moved on by the deltas passed to Update. Start
 * sets the round up in milliseconds, Update adds time and raises the events when the current delay
 * is full, and Stop clears the progress. Two counters advance together: one holds the time into
 * the round, the other the time since the last report.
 */
#include "game/core/TimerClock.h"

#include <algorithm>
#include <cstdio>

namespace game {

void TimerClock::Start(float totalSeconds, float startSeconds, int repeatCount) {
    if (IsRunning) Stop();
    CompleteCount = 0;
    TotalCount = repeatCount;
    mRoundTotalTime = static_cast<int>(totalSeconds * 1000);
    mRoundPassedTime = static_cast<int>(startSeconds * 1000);
    mPassedTime = 0;
    mCurrentDelay = std::min(mDelay, mRoundTotalTime);
    if (mRoundTotalTime <= 0) {
        OnUpdate.Invoke(0.f); // a round of no length reports once and does not run
        return;
    }
    IsRunning = true;
}

bool TimerClock::Update(int deltaMs) {
    if (!IsRunning) return false;
    mRoundPassedTime += deltaMs;
    mPassedTime += deltaMs;
    if (mPassedTime >= mCurrentDelay) {
        mPassedTime -= mCurrentDelay;
        // Shortens the last delay so that it ends with the round: with 2500 ms and a 1000 ms
        // interval, reports fall due at 1000, 2000 and 2500.
        mCurrentDelay = std::min(mCurrentDelay, mRoundTotalTime - mRoundPassedTime);
        if (mRoundPassedTime >= mRoundTotalTime) {
            ++CompleteCount;
            OnCompleteOnce.Invoke();
            if (TotalCount >= 1 && CompleteCount == TotalCount) {
                Stop();
                OnComplete.Invoke();
                OnComplete.RemoveAllListeners();
                OnUpdate.RemoveAllListeners();
                OnCompleteOnce.RemoveAllListeners();
            } else {
                // Keeps the overshoot: 1016 ms into a 1000 ms round starts the next one at 16 ms.
                mRoundPassedTime -= mRoundTotalTime;
                mCurrentDelay = std::min(mDelay, mRoundTotalTime); // each round reports at the interval again
            }
        }
        OnUpdate.Invoke(
            mRoundTotalTime == 0 ? 0.f : float(mRoundTotalTime - mRoundPassedTime) / float(mRoundTotalTime));
    }
    return IsRunning;
}

void TimerClock::Stop() {
    IsRunning = false;
    mRoundPassedTime = 0;
    mPassedTime = 0;
    CompleteCount = 0;
}

std::string TimerClock::LeftTimeString() const {
    int total = std::max(0, LeftTime()) / 1000;
    int h = total / 3600, m = total % 3600 / 60, s = total % 60;
    char buf[32];
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
    return buf;
}

} // namespace game
