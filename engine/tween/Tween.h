#pragma once
// Handles to tweens. A handle does not own its tween: the tween manager does (or, for a tween
// put in a sequence, the sequence). Once a tween has been killed — by its end, a kill, or its
// target being destroyed — its handles are inert: calls do nothing and IsActive answers false.
// Settings return the handle, so they chain:
//     Tweens::Scale(rect, 1.f, 0.25f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(done);

#include "engine/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

#include <functional>
#include <memory>

namespace engine {

class Object;
class Sequence;
namespace detail {
struct TweenCore;
}

enum class LoopType {
    Restart,     // each pass starts again from the start value
    Yoyo,        // every other pass runs backwards
    Incremental, // each pass continues from where the last one ended
};

class TweenRef {
public:
    TweenRef() = default;

    // Alive: not killed, not ended with its target. A complete tween that is not auto-killed stays active.
    bool IsActive() const;
    // Active, not paused and not complete (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Inside a sequence: the sequence owns it and it cannot be controlled on its own.
    bool IsNested() const;

    // Time after the delay, of all passes or of the current one; an endless tween counts its current pass.
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    // One pass, or all of them (-1 for endless loops); without the delay.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Empty for an inert handle.
    TweenId id() const;
    // The object the tween animates or was bound to; none when unset or destroyed.
    Object* target() const;

    // Jumps to the end (of the last pass; of the current one for endless loops) and runs
    // OnStepComplete and OnComplete; an auto-killed tween is then killed.
    void Complete() const;
    // Ends the tween. With `complete` it completes first; without, OnComplete never runs. OnKill runs.
    void Kill(bool complete = false) const;
    // Ends when the tween completes, is killed, or its target is destroyed; at once for an inert handle.
    Task<void> WaitForCompletion() const;

    bool operator==(const TweenRef& o) const;

protected:
    friend class Sequence;
    explicit TweenRef(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    // The tween while it is alive; none for an inert handle.
    std::shared_ptr<detail::TweenCore> Live() const;
    // The tween when it can be controlled: alive and not inside a sequence.
    std::shared_ptr<detail::TweenCore> Controllable() const;

    void DoSetDelay(float seconds) const;
    void DoSetEase(Ease ease) const;
    void DoSetEase(EaseCurve curve) const;
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetId(TweenId id) const;
    void DoSetTarget(Object* target) const;
    void DoSetAutoKill(bool autoKill) const;
    void DoSetUpdate(bool ignoreTimeScale) const;
    enum class Callback { Start, Update, StepComplete, Complete, Kill };
    void DoSetCallback(Callback which, std::function<void()> fn) const;
    void DoPause() const;
    void DoPlay() const;
    void DoRestart() const;

    std::weak_ptr<detail::TweenCore> core_;
};

// The settings every tween has; each returns the handle it was called on.
template <class Self>
class TweenChain : public TweenRef {
public:
    Self SetDelay(float seconds) const {
        DoSetDelay(seconds);
        return Me();
    }
    Self SetEase(Ease ease) const {
        DoSetEase(ease);
        return Me();
    }
    Self SetEase(EaseCurve curve) const {
        DoSetEase(std::move(curve));
        return Me();
    }
    // -1 loops for ever; 0 counts as 1.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        DoSetLoops(loops, type);
        return Me();
    }
    Self SetId(TweenId id) const {
        DoSetId(std::move(id));
        return Me();
    }
    // Binds the tween to an object: it ends silently when that object is destroyed.
    Self SetTarget(Object* target) const {
        DoSetTarget(target);
        return Me();
    }
    // Off: a complete tween stays alive (and can be restarted) until it is killed.
    Self SetAutoKill(bool autoKill) const {
        DoSetAutoKill(autoKill);
        return Me();
    }
    // True runs on real time, regardless of the game's time scale.
    Self SetUpdate(bool ignoreTimeScale) const {
        DoSetUpdate(ignoreTimeScale);
        return Me();
    }

    Self OnStart(std::function<void()> fn) const {
        DoSetCallback(Callback::Start, std::move(fn));
        return Me();
    }
    Self OnUpdate(std::function<void()> fn) const {
        DoSetCallback(Callback::Update, std::move(fn));
        return Me();
    }
    Self OnStepComplete(std::function<void()> fn) const {
        DoSetCallback(Callback::StepComplete, std::move(fn));
        return Me();
    }
    Self OnComplete(std::function<void()> fn) const {
        DoSetCallback(Callback::Complete, std::move(fn));
        return Me();
    }
    Self OnKill(std::function<void()> fn) const {
        DoSetCallback(Callback::Kill, std::move(fn));
        return Me();
    }

    Self Pause() const {
        DoPause();
        return Me();
    }
    Self Play() const {
        DoPlay();
        return Me();
    }
    // Back to the start (values too), delay included, and playing.
    Self Restart() const {
        DoRestart();
        return Me();
    }

protected:
    using TweenRef::TweenRef;

private:
    Self Me() const { return static_cast<const Self&>(*this); }
};

// A handle to any tween: a single value animation or a sequence.
class Tween : public TweenChain<Tween> {
public:
    Tween() = default;
    // For the tween builders.
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenChain(std::move(core)) {}

    // The end value is taken as an offset from the start value. Call before the tween starts.
    Tween SetRelative(bool relative = true) const;
    // Runs the other way: the value jumps now to the given end (an offset from the current value
    // when `relative`) and animates back to where it was.
    Tween From(bool relative = false) const;
};

// Tweens and callbacks on one timeline. Put-in tweens belong to the sequence from then on.
class Sequence : public TweenChain<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenChain(std::move(core)) {}

    // At the end of the timeline.
    Sequence Append(const TweenRef& tween) const;
    // At the start of the last appended or inserted item.
    Sequence Join(const TweenRef& tween) const;
    Sequence Insert(float at, const TweenRef& tween) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything already in the sequence later by `seconds`.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float at, std::function<void()> fn) const;

    operator Tween() const { return Tween(core_); }
};

} // namespace engine
