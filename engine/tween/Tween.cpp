/*
 * Handles work on a shared tween core through a weak pointer. Apart from comparison, a call first
 * locks that pointer through Live or, for playback control, Controllable, and falls back to a
 * neutral result when nothing comes back. Queries and settings read or write the core's fields
 * directly, while completing, killing, restarting and adopting into a sequence go through the
 * tween manager. Sequence methods build a list of timed items on the core, placing new ones by its
 * pass duration and by lastItemAt, the start of the latest tween or interval.
 */
#include "engine/tween/Tween.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::TweenCore;

// The returned strong pointer keeps the core allocated for the rest of the caller's work, even if
// the manager drops the tween meanwhile.
std::shared_ptr<TweenCore> TweenRef::Live() const {
    auto c = core_.lock();
    // A tween whose target is gone is inert at once; the manager ends it in its next step.
    if (!c || !c->alive || c->TargetGone()) return nullptr;
    return c;
}

std::shared_ptr<TweenCore> TweenRef::Controllable() const {
    auto c = Live();
    return c && !c->nested ? c : nullptr;
}

bool TweenRef::IsActive() const {
    return Live() != nullptr;
}

bool TweenRef::IsPlaying() const {
    auto c = Live();
    return c && c->playing && !c->complete;
}

bool TweenRef::IsComplete() const {
    auto c = Live();
    return c && c->complete;
}

bool TweenRef::IsNested() const {
    auto c = Live();
    return c && c->nested;
}

namespace {
// Time after the delay.
double LocalTime(const TweenCore& c) {
    // A nested tween takes its time from lastTime, a free-standing one from its own elapsed clock.
    // Time still inside the delay comes out negative and is raised to 0.
    double t = c.nested ? c.lastTime : c.elapsed;
    return std::max(0.0, t - c.delay);
}
} // namespace

float TweenRef::Elapsed(bool includeLoops) const {
    auto c = Live();
    if (!c) return 0;
    double local = LocalTime(*c), length = c->PassDuration();
    int loops = c->EffectiveLoops();
    // A complete finite tween reports exactly its full length, whatever its clock says; an endless
    // one has no total, so its clock time stays.
    if (c->complete) local = loops < 0 ? local : length * loops;
    if (includeLoops && loops >= 0) return static_cast<float>(std::min(local, length * loops));
    if (length <= 0) return 0;
    // Must precede the remainder below, which would give 0 for a tween standing exactly at the end
    // of a pass.
    if (c->complete) return static_cast<float>(length);
    // With passes of 2 s and a local time of 5 s, floor(2.5) is 2 full passes, which leaves 1 s
    // into the third.
    return static_cast<float>(local - std::floor(local / length) * length);
}

float TweenRef::ElapsedPercentage(bool includeLoops) const {
    auto c = Live();
    if (!c) return 0;
    double length = c->PassDuration();
    int loops = c->EffectiveLoops();
    double whole = includeLoops && loops >= 0 ? length * loops : length;
    // A tween without length has no fraction to divide out, so it jumps from 0 to 1 on completion.
    if (whole <= 0) return c->complete ? 1.f : 0.f;
    return static_cast<float>(std::clamp(Elapsed(includeLoops) / whole, 0.0, 1.0));
}

float TweenRef::Duration(bool includeLoops) const {
    auto c = Live();
    if (!c) return 0;
    double length = c->PassDuration();
    if (!includeLoops) return static_cast<float>(length);
    int loops = c->EffectiveLoops();
    return loops < 0 ? -1.f : static_cast<float>(length * loops);
}

int TweenRef::CompletedLoops() const {
    auto c = Live();
    return c ? c->passesDone : 0;
}

TweenId TweenRef::id() const {
    auto c = Live();
    return c ? c->id : TweenId();
}

// Live has already ruled out a destroyed target, so the pointer is either null or an object that
// still exists at the time of the call.
Object* TweenRef::target() const {
    auto c = Live();
    return c ? c->target : nullptr;
}

void TweenRef::Complete() const {
    if (auto c = Controllable()) TweenManager::Get().CompleteCore(c);
}

void TweenRef::Kill(bool complete) const {
    if (auto c = Controllable()) TweenManager::Get().KillCore(c, complete);
}

// A tween that is already complete but kept alive gives a finished task; otherwise each call adds
// its own waiter to the core.
Task<void> TweenRef::WaitForCompletion() const {
    auto c = Live();
    if (!c || c->complete) return CompletedTask();
    TaskSource<void> done;
    c->waiters.push_back(done);
    return done.GetTask();
}

// Compares ownership rather than locked pointers, so handles to two different dead tweens stay
// unequal, while two default handles are equal.
bool TweenRef::operator==(const TweenRef& o) const {
    return !core_.owner_before(o.core_) && !o.core_.owner_before(core_);
}

// Settings go through Live, not Controllable, so they also reach a tween inside a sequence; pause,
// play and restart do not.
void TweenRef::DoSetDelay(float seconds) const {
    if (auto c = Live()) c->delay = std::max(0.f, seconds);
}

void TweenRef::DoSetEase(Ease ease) const {
    if (auto c = Live()) {
        c->ease = ease;
        // Drops an earlier custom curve, so only the named ease remains set.
        c->customEase = nullptr;
    }
}

void TweenRef::DoSetEase(EaseCurve curve) const {
    if (auto c = Live()) c->customEase = std::move(curve);
}

void TweenRef::DoSetLoops(int loops, LoopType type) const {
    if (auto c = Live()) {
        // Any negative count is stored as -1 and 0 as 1, so -3 means endless.
        c->loops = loops < 0 ? -1 : std::max(loops, 1);
        c->loopType = type;
    }
}

void TweenRef::DoSetId(TweenId id) const {
    if (auto c = Live()) c->id = std::move(id);
}

void TweenRef::DoSetTarget(Object* target) const {
    if (auto c = Live()) {
        c->target = target;
        // The liveness token has to change together with the pointer, since it belongs to that
        // object. A tween whose old target is already gone cannot be rebound, because Live returns
        // none.
        c->targetLife = target ? target->liveness() : nullptr;
    }
}

void TweenRef::DoSetAutoKill(bool autoKill) const {
    if (auto c = Live()) c->autoKill = autoKill;
}

void TweenRef::DoSetUpdate(bool ignoreTimeScale) const {
    if (auto c = Live()) c->ignoreTimeScale = ignoreTimeScale;
}

void TweenRef::DoSetCallback(Callback which, std::function<void()> fn) const {
    auto c = Live();
    if (!c) return;
    switch (which) {
    case Callback::Start:
        c->onStart = std::move(fn);
        break;
    case Callback::Update:
        c->onUpdate = std::move(fn);
        break;
    case Callback::StepComplete:
        c->onStepComplete = std::move(fn);
        break;
    case Callback::Complete:
        c->onComplete = std::move(fn);
        break;
    case Callback::Kill:
        c->onKill = std::move(fn);
        break;
    }
}

void TweenRef::DoPause() const {
    if (auto c = Controllable()) c->playing = false;
}

void TweenRef::DoPlay() const {
    if (auto c = Controllable()) c->playing = true;
}

void TweenRef::DoRestart() const {
    if (auto c = Controllable()) TweenManager::Get().RestartCore(c);
}

Tween Tween::SetRelative(bool relative) const {
    if (auto c = Live()) c->relative = relative;
    return *this;
}

Tween Tween::From(bool relative) const {
    auto c = Live();
    // Has no effect once the tween has started, or on a core without a value of its own.
    if (c && c->value && !c->started) Guarded("tween From", [&] { c->value->MakeFrom(relative); });
    return *this;
}

namespace {
std::shared_ptr<TweenCore> LiveSequence(const std::shared_ptr<TweenCore>& c) {
    return c && c->isSequence ? c : nullptr;
}
} // namespace

Sequence Sequence::Insert(float at, const TweenRef& tween) const {
    auto seq = LiveSequence(Live());
    auto child = tween.Live();
    if (!seq || !child) return *this;
    // Adoption comes before the item is added, so a refused tween leaves the timeline and
    // lastItemAt untouched.
    if (!TweenManager::Get().Adopt(seq, child)) {
        LogWarning("a tween that is already in a sequence, or holds this one, cannot be put in it");
        return *this;
    }
    double when = std::max(0.f, at);
    seq->items.push_back({when, child, nullptr, 0});
    seq->lastItemAt = when;
    return *this;
}

Sequence Sequence::Append(const TweenRef& tween) const {
    auto seq = LiveSequence(Live());
    if (!seq) return *this;
    return Insert(static_cast<float>(seq->PassDuration()), tween);
}

Sequence Sequence::Join(const TweenRef& tween) const {
    auto seq = LiveSequence(Live());
    if (!seq) return *this;
    // After Insert at 0.3, a joined tween also starts at 0.3, even if the timeline runs on to 2.
    return Insert(static_cast<float>(seq->lastItemAt), tween);
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (auto seq = LiveSequence(Live())) {
        double end = seq->PassDuration();
        // An interval is an item with neither tween nor callback, only a length. On a timeline
        // ending at 2, an interval of 0.5 makes a following Join start at 2, alongside the gap
        // rather than after it.
        seq->items.push_back({end, nullptr, nullptr, std::max(0.f, seconds)});
        seq->lastItemAt = end;
    }
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (auto seq = LiveSequence(Live())) {
        double d = std::max(0.f, seconds);
        // Existing items shift before the interval goes in at 0, otherwise it would be moved too.
        // lastItemAt shifts by the same amount, so a later Join still lines up with the same item.
        for (auto& item : seq->items)
            item.at += d;
        seq->lastItemAt += d;
        seq->items.insert(seq->items.begin(), {0, nullptr, nullptr, d});
    }
    return *this;
}

// Leaves lastItemAt alone, so a Join after a callback still starts with the last tween or
// interval.
Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    if (auto seq = LiveSequence(Live()))
        seq->items.push_back({seq->PassDuration(), nullptr, std::move(fn), 0});
    return *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> fn) const {
    // Items stay in the order of the calls, so a callback inserted at an early time can sit behind
    // later ones in the list.
    if (auto seq = LiveSequence(Live())) seq->items.push_back({std::max(0.f, at), nullptr, std::move(fn), 0});
    return *this;
}

} // namespace engine
