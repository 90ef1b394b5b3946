#pragma once
// The state of one tween, shared by the manager, the handles and the shortcut builders.
// Not for game code: use Tween, Sequence and Tweens.

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine::detail {

// Reads and writes the animated value of a single tween.
class TweenValue {
public:
    virtual ~TweenValue() = default;
    // Takes the start value; runs when the tween starts, after its delay.
    virtual void Setup(bool relative) = 0;
    // Swaps the ends now: the value jumps to the given end and will animate back to where it was.
    virtual void MakeFrom(bool relative) = 0;
    // Writes the value at progress `p` of a pass; incremental loops add `increments` whole changes.
    virtual void Apply(float p, int increments) = 0;
};

template <class T>
T ValuePlus(T a, T b) {
    if constexpr (std::is_same_v<T, Color>)
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    else
        return a + b;
}
template <class T>
T ValueMinus(T a, T b) {
    if constexpr (std::is_same_v<T, Color>)
        return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    else
        return a - b;
}

// A getter and setter pair animated from the start to the end value. Integers are animated as
// real numbers and rounded when written.
template <class T>
class ValueOf final : public TweenValue {
public:
    using Stored = std::conditional_t<std::is_same_v<T, int>, double, T>;

    ValueOf(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void Setup(bool relative) override {
        if (fromApplied_) return;
        start_ = Stored(getter_());
        Stored end = relative ? ValuePlus(start_, Stored(end_)) : Stored(end_);
        change_ = ValueMinus(end, start_);
    }
    void MakeFrom(bool relative) override {
        Stored current = Stored(getter_());
        start_ = relative ? ValuePlus(current, Stored(end_)) : Stored(end_);
        change_ = ValueMinus(current, start_);
        fromApplied_ = true;
        Apply(0, 0);
    }
    void Apply(float p, int increments) override {
        float k = static_cast<float>(increments) + p;
        if constexpr (std::is_same_v<T, int>)
            setter_(static_cast<int>(std::lround(start_ + change_ * k)));
        else if constexpr (std::is_same_v<T, Color>)
            setter_({start_.r + change_.r * k, start_.g + change_.g * k, start_.b + change_.b * k,
                     start_.a + change_.a * k});
        else
            setter_(start_ + change_ * k);
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T end_;
    Stored start_{}, change_{};
    bool fromApplied_ = false;
};

struct TweenCore {
    bool isSequence = false;

    // Settings.
    double delay = 0;
    double duration = 0; // one pass of a single tween; a sequence computes its own
    int loops = 1;       // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseCurve customEase;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool relative = false;
    TweenId id;
    Object* target = nullptr;
    std::shared_ptr<Liveness> targetLife;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::unique_ptr<TweenValue> value;

    // Sequence timeline.
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween; // or
        std::function<void()> callback;   // or an interval of `interval` seconds
        double interval = 0;
        bool armed = true; // a callback runs once each time the timeline passes it going forward
    };
    std::vector<Item> items;
    double lastItemAt = 0; // where Join puts the next item

    // State.
    bool alive = true;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool evaluating = false;
    bool killing = false;
    bool pendingComplete = false; // asked for by its own callback; done once the step ends
    bool pendingRestart = false;
    std::weak_ptr<TweenCore> parent; // the owning sequence, for nested tweens
    bool nested = false;
    int readyFrame = 0;   // first ticks in the frame after this one
    double elapsed = 0;   // top level: time since start, delay included
    double lastTime = -1; // the time last evaluated; below 0 before the first step
    int passesDone = 0;
    double lastSequencePos = 0;
    std::vector<TaskSource<void>> waiters;

    bool TargetGone() const { return targetLife && !targetLife->alive; }
    // One pass, delay excluded.
    double PassDuration() const;
    // Every pass and the delay, as a sequence lays it out (endless counts once).
    double Span() const;
    int EffectiveLoops() const { return nested && loops < 0 ? 1 : loops; }
    float EaseAt(float t) const { return customEase ? customEase(t) : Evaluate(ease, t); }
};

} // namespace engine::detail
