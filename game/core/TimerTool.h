#pragma once
// A stopwatch on real time that counts up to a length; it can be paused without counting
// the paused span.

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class TimerTool : public engine::Component {
public:
    engine::Event<float> OnTimerUpdate{"OnTimerUpdate"}; // seconds counted
    engine::Event<int> OnSecondUpdate{"OnSecondUpdate"}; // whole seconds counted, when that grows
    engine::Event<> OnTimerComplete{"OnTimerComplete"};

    void StartTimer(float totalSeconds);
    void Pause();
    void Continue();
    void Stop(bool complete);

    bool isStarted() const { return _startTime > 0; }
    bool isRunning() const { return _isRunning; }
    float curTotalTime() const { return _curTotalTime; }
    float totalSeconds() const { return _totalSeconds; }

    void Update() override;

private:
    void Advance();
    float _startTime = 0;
    float _lastUpdateTime = 0;
    float _curTotalTime = 0;
    float _totalSeconds = 0;
    bool _isRunning = false;
};

} // namespace game
