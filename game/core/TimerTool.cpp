/*
 * Counts real time up to a set length and raises events on the way. StartTimer, Pause, Continue
 * and Stop change the state, and Update passes a running timer to Advance, which adds the time
 * since the last call. A start time above 0 marks the timer as started.
 */
#include "game/core/TimerTool.h"

#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Never 0, so a start at the first instant still reads as started.
float Now() {
    return std::max(1e-6f, static_cast<float>(engine::Time::realtimeSinceStartup()));
}
} // namespace

void TimerTool::StartTimer(float totalSeconds) {
    if (totalSeconds <= 0) return;
    if (_isRunning) Stop(false);
    _totalSeconds = totalSeconds;
    _startTime = _lastUpdateTime = Now();
    _curTotalTime = 0;
    _isRunning = true;
    OnSecondUpdate.Invoke(0);
    OnTimerUpdate.Invoke(0.f);
}

void TimerTool::Pause() {
    if (!isStarted() || !_isRunning) return;
    Advance();
    _isRunning = false;
}

void TimerTool::Continue() {
    if (!isStarted() || _isRunning) return;
    // Moves the mark to now, so the paused span is not added.
    _lastUpdateTime = Now();
    _isRunning = true;
}

void TimerTool::Stop(bool complete) {
    if (complete) OnTimerComplete.Invoke();
    _isRunning = false;
    _startTime = 0;
}

void TimerTool::Update() {
    if (isStarted() && _isRunning) Advance();
}

void TimerTool::Advance() {
    // Tested before time is added, so completion is raised by the call after the one that reaches
    // the length.
    if (_curTotalTime >= _totalSeconds) {
        OnTimerComplete.Invoke();
        _isRunning = false;
        _startTime = 0;
    }
    float now = Now();
    if (now < _lastUpdateTime) return;
    int before = static_cast<int>(std::floor(_curTotalTime));
    _curTotalTime += now - _lastUpdateTime;
    _lastUpdateTime = now;
    int after = static_cast<int>(std::floor(_curTotalTime));
    if (after > before) OnSecondUpdate.Invoke(after);
    OnTimerUpdate.Invoke(_curTotalTime);
}

} // namespace game
