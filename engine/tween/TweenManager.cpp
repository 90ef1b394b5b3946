/*
 * Moves tweens forward once per Animate phase and settles what happens when they finish, restart
 * or die. Tick adds the frame's time to playing top-level tweens and hands it through Advance to
 * Runner, which finds the current pass, then writes the value or walks a sequence's timeline,
 * evaluating nested tweens the same way. Callbacks run in the middle of this and may kill,
 * complete or restart the tween, so `alive` is tested after them and requests against the running
 * tween wait until its step ends.
 */
#include "engine/tween/TweenManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace detail {

namespace {

// Frame times are floats summed into doubles: a tween that should end on a frame may come up
// a hair short of its end, so ends and loop boundaries within this much count as reached.
constexpr double kEps = 1e-5;

struct Where {
    int pass = 0;   // the pass the position lies in
    double pos = 0; // time into that pass
    int done = 0;   // passes finished
    bool ended = false;
};

// Splits the time after the delay into whole passes and a remainder. With passes of 0.5 s and 3
// loops, 1.2 gives pass 2 at 0.2, while 1.5 or more gives the end of pass 2 with 3 done and
// `ended` set.
Where Locate(double local, double passLength, int loops) {
    // A pass without length cannot be divided by, so it counts as finished at once; an endless one
    // counts as a single pass.
    if (passLength <= kEps) {
        int l = loops < 0 ? 1 : loops;
        return {l - 1, passLength, l, true};
    }
    int k = static_cast<int>(std::floor((local + kEps) / passLength));
    if (loops >= 0 && k >= loops) return {loops - 1, passLength, loops, true};
    double pos = local - k * passLength;
    return {k, pos < kEps ? 0.0 : pos, k, false};
}

void Fire(const std::function<void()>& fn) {
    if (!fn) return;
    auto call = fn; // the callback may replace itself
    Guarded("tween callback", call);
}

// Moves tweens to a time and runs their callbacks; completed tweens hand their waiters over.
class Runner {
public:
    explicit Runner(std::vector<TaskSource<void>>& done) : done_(done) {}

    // `t` is the tween's own time, delay included; it may go backwards inside a sequence.
    void Evaluate(TweenCore& c, double t) {
        double prev = c.lastTime;
        c.lastTime = t;
        bool forward = t >= prev;
        if (t < c.delay) {
            if (c.started) ApplyAt(c, 0, 0, true);
            c.complete = false;
            c.passesDone = 0;
            return;
        }
        // RestartCore leaves `started` set, so the start value is read and onStart runs only once,
        // and a restart replays from that same start value.
        if (!c.started) {
            c.started = true;
            if (c.value) c.value->Setup(c.relative);
            Fire(c.onStart);
            if (!c.alive) return;
        }
        double length = c.PassDuration();
        int loops = c.EffectiveLoops();
        Where w = Locate(t - c.delay, length, loops);
        // The last pass is left out of the loop when the tween has ended, because its step
        // callback belongs after onUpdate below. With 3 passes of 1 s, a step from 0.5 to 3.2
        // closes passes 0 and 1 here and pass 2 further down.
        if (forward) {
            // Passes crossed since the last step end first, each with its own step callback.
            while (c.passesDone < w.done && !(w.ended && c.passesDone == w.done - 1)) {
                ApplyAt(c, c.passesDone, length, false);
                if (!c.alive) return;
                ++c.passesDone;
                Fire(c.onStepComplete);
                if (!c.alive) return;
                // A repeating sequence goes back to 0 between passes, which re-arms its callbacks
                // and takes its nested tweens back; a Yoyo one stays, since its next pass starts
                // where this one ended.
                if (c.isSequence && c.loopType != LoopType::Yoyo) ApplyAt(c, c.passesDone, 0, true);
                if (!c.alive) return;
            }
        } else {
            c.passesDone = std::min(c.passesDone, w.done);
        }
        ApplyAt(c, w.pass, w.pos, false);
        if (!c.alive) return;
        Fire(c.onUpdate);
        if (!c.alive) return;
        if (!w.ended) {
            c.complete = false;
        } else if (!c.complete) {
            // `complete` keeps the final callbacks from repeating while the time stays past the
            // end. A step that lands before the end clears it, so a nested tween can complete
            // again on the sequence's next loop.
            c.complete = true;
            c.passesDone = w.done;
            Fire(c.onStepComplete);
            if (!c.alive) return;
            HandOverWaiters(c);
            Fire(c.onComplete);
        }
    }

    // Writes the state at `pos` of pass `pass`. `rewind` goes back without running callbacks.
    void ApplyAt(TweenCore& c, int pass, double pos, bool rewind) {
        double length = c.PassDuration();
        bool backwards = c.loopType == LoopType::Yoyo && pass % 2 == 1;
        // Odd Yoyo passes are read from the end: in a pass of 2 s, position 0.5 becomes 1.5. The
        // ease is applied to the mirrored time, so the way back retraces the way out.
        double at = backwards ? length - pos : pos;
        if (c.isSequence) {
            RunTimeline(c, at, rewind);
            return;
        }
        if (!c.value) return;
        float n = length > 0 ? static_cast<float>(std::clamp(at / length, 0.0, 1.0)) : 1.f;
        c.value->Apply(c.EaseAt(n), c.loopType == LoopType::Incremental ? pass : 0);
    }

    void HandOverWaiters(TweenCore& c) {
        for (auto& w : c.waiters)
            done_.push_back(std::move(w));
        c.waiters.clear();
    }

private:
    // Brings the items to `pos` in order of start time; going forward, items with equal times keep
    // their order in the list. Callbacks may change `items` during the walk, hence the indexes,
    // the bounds test and the copies of the tween and the function.
    void RunTimeline(TweenCore& seq, double pos, bool rewind) {
        bool forward = !rewind && pos >= seq.lastSequencePos;
        seq.lastSequencePos = pos;
        std::vector<size_t> order(seq.items.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return seq.items[a].at < seq.items[b].at; });
        // Backwards, later items go first so that the earliest one's values win.
        if (!forward) std::reverse(order.begin(), order.end());
        for (size_t i : order) {
            if (!seq.alive) return;
            if (i >= seq.items.size()) continue;
            auto& item = seq.items[i];
            if (item.tween) {
                auto child = item.tween;
                double local = pos - item.at;
                double span = child->Span();
                if (child->TargetGone()) continue;
                if (local < 0 && child->lastTime < 0) continue;
                // A finished nested tween is left alone; evaluating it again would write its end
                // value and run its onUpdate on every step of the sequence.
                if (local >= span && child->lastTime >= span && child->complete) continue;
                Evaluate(*child, local);
            } else if (item.callback) {
                if (!forward) {
                    // Going back to or past the callback's time arms it without running it. Going
                    // forward, kEps lets a callback at 1 s run when the summed time is only
                    // 0.999995.
                    if (pos <= item.at) item.armed = true;
                } else if (item.armed && pos + kEps >= item.at) {
                    item.armed = false;
                    auto fn = item.callback;
                    Fire(fn);
                }
            }
        }
    }

    std::vector<TaskSource<void>>& done_;
};

void Rearm(TweenCore& c) {
    c.lastSequencePos = 0;
    for (auto& item : c.items) {
        item.armed = true;
        if (item.tween) Rearm(*item.tween);
    }
}

// Takes nested tweens down with their sequence and hands over their waiters, so a routine awaiting
// a killed tween still resumes. Runs no callbacks; KillCore calls onKill itself, for the top-level
// tween only.
void MarkDead(TweenCore& c, std::vector<TaskSource<void>>& done) {
    c.alive = false;
    c.playing = false;
    for (auto& w : c.waiters)
        done.push_back(std::move(w));
    c.waiters.clear();
    for (auto& item : c.items)
        if (item.tween && item.tween->alive) MarkDead(*item.tween, done);
}

} // namespace

// A sequence lasts until its latest item ends: a tween of span 2 at 1 s and an interval of 0.5 at
// 3 s give 3.5. It is worked out on each call, so items added later count at once.
double TweenCore::PassDuration() const {
    if (!isSequence) return duration;
    double end = 0;
    for (auto& item : items)
        end = std::max(end, item.at + (item.tween ? item.tween->Span() : item.interval));
    return end;
}

double TweenCore::Span() const {
    return delay + PassDuration() * (loops < 0 ? 1 : loops);
}

} // namespace detail

using detail::TweenCore;

// Keeps waiters and list changes for the moment the outermost call into the manager returns,
// so that no awaiting routine runs while a tween is half updated.
class TweenManager::Busy {
public:
    explicit Busy(TweenManager& m) : m_(m) { ++m_.depth_; }
    ~Busy() {
        if (--m_.depth_ > 0) return;
        // Tick walks the list by index up to a saved size, so entries may only be erased at depth
        // 0. Waiters go last and find the list already cleaned.
        m_.Compact();
        m_.FlushWaiters();
    }

private:
    TweenManager& m_;
};

TweenManager::TweenManager() {
    hook_ = Runtime::Current().AddPhaseHook(Phase::Animate, [this] { Tick(); });
}

TweenManager::~TweenManager() {
    if (Runtime::Exists()) Runtime::Current().RemovePhaseHook(hook_);
}

TweenManager& TweenManager::Get() {
    return Runtime::Current().Singleton<TweenManager>();
}

std::shared_ptr<TweenCore> TweenManager::Create(bool sequence) {
    auto c = std::make_shared<TweenCore>();
    c->isSequence = sequence;
    c->ease = defaultEase;
    c->autoKill = defaultAutoKill;
    c->readyFrame = Runtime::Current().time().frameCount + 1;
    tweens_.push_back(c);
    return c;
}

void TweenManager::Tick() {
    Busy busy(*this);
    const Time& time = Runtime::Current().time();
    size_t n = tweens_.size(); // tweens made in this step move from the next frame on
    for (size_t i = 0; i < n; ++i) {
        // Copied, because a callback may create tweens and make the vector move its storage.
        auto c = tweens_[i];
        if (!c->alive || c->nested) continue;
        // Tested before `playing`, so paused tweens end with their target too.
        if (c->TargetGone()) {
            EndSilently(c);
            continue;
        }
        if (!c->playing || c->complete || time.frameCount < c->readyFrame) continue;
        c->elapsed += c->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
        Advance(c, c->elapsed);
    }
}

void TweenManager::Advance(const std::shared_ptr<TweenCore>& c, double t) {
    detail::Runner run(doneWaiters_);
    c->evaluating = true;
    try {
        run.Evaluate(*c, t);
    } catch (const std::exception& e) {
        // A setter that fails would fail every frame: the tween ends here.
        LogError(std::string("tween failed: ") + e.what());
        c->evaluating = false;
        EndSilently(c);
        return;
    }
    c->evaluating = false;
    if (!c->alive) return;
    // Comes before the auto-kill, so a tween restarted from its own onComplete plays again instead
    // of dying.
    if (c->pendingRestart) {
        c->pendingRestart = false;
        RestartCore(c);
        return;
    }
    if (c->pendingComplete) {
        c->pendingComplete = false;
        if (!c->complete) {
            CompleteCore(c);
            return;
        }
    }
    if (c->complete && c->autoKill) KillCore(c, false);
}

void TweenManager::KillCore(const std::shared_ptr<TweenCore>& c, bool complete) {
    if (!c->alive || c->nested || c->killing) return;
    c->killing = true; // a callback run while completing may ask for the same kill
    Busy busy(*this);
    if (complete) {
        // Completing from the tween's own callback is safe here, unlike a plain Complete: the
        // step that is running sees the tween dead and goes no further.
        bool autoKill = c->autoKill, evaluating = c->evaluating;
        c->autoKill = false; // killed below, once
        c->evaluating = false;
        CompleteCore(c);
        c->autoKill = autoKill;
        c->evaluating = evaluating;
        if (!c->alive) return;
    }
    // The tween is dead before onKill runs, so kill, complete or restart calls the callback makes
    // on it do nothing.
    detail::MarkDead(*c, doneWaiters_);
    auto onKill = std::move(c->onKill);
    c->onKill = nullptr;
    detail::Fire(onKill);
}

void TweenManager::EndSilently(const std::shared_ptr<TweenCore>& c) {
    if (!c->alive) return;
    Busy busy(*this);
    detail::MarkDead(*c, doneWaiters_);
}

void TweenManager::CompleteCore(const std::shared_ptr<TweenCore>& c) {
    if (!c->alive || c->nested || c->complete) return;
    if (c->evaluating) {
        c->pendingComplete = true;
        return;
    }
    if (c->TargetGone()) {
        EndSilently(c);
        return;
    }
    Busy busy(*this);
    double length = c->PassDuration();
    // Jumps to the end of the last pass: delay 1, passes of 2 s and 3 loops give 7. Evaluate runs
    // the step callbacks of the passes skipped on the way.
    if (c->loops >= 0) {
        c->elapsed = std::max(c->elapsed, c->delay + length * c->loops);
        Advance(c, c->elapsed);
        return;
    }
    // Endless: the end of the pass it is in.
    c->elapsed = std::max(c->elapsed, c->delay);
    detail::Runner run(doneWaiters_);
    c->evaluating = true;
    try {
        run.Evaluate(*c, c->elapsed);
        // With passes of 2 s and 5 s gone after the delay, this is pass 2, and its far end is
        // written. Locate does not end an endless tween that has a pass length, so completion is
        // carried out here.
        int pass = static_cast<int>(std::floor((c->elapsed - c->delay) / std::max(length, 1e-9)));
        if (c->alive) run.ApplyAt(*c, pass, length, false);
        if (c->alive) {
            c->complete = true;
            detail::Fire(c->onStepComplete);
        }
        if (c->alive) {
            run.HandOverWaiters(*c);
            detail::Fire(c->onComplete);
        }
    } catch (const std::exception& e) {
        LogError(std::string("tween failed: ") + e.what());
        c->evaluating = false;
        EndSilently(c);
        return;
    }
    c->evaluating = false;
    if (c->alive && c->autoKill) KillCore(c, false);
}

void TweenManager::RestartCore(const std::shared_ptr<TweenCore>& c) {
    if (!c->alive || c->nested) return;
    if (c->evaluating) {
        c->pendingRestart = true;
        return;
    }
    if (c->TargetGone()) {
        EndSilently(c);
        return;
    }
    Busy busy(*this);
    if (c->started) {
        detail::Runner run(doneWaiters_);
        try {
            run.ApplyAt(*c, 0, 0, true);
        } catch (const std::exception& e) {
            LogError(std::string("tween failed: ") + e.what());
            EndSilently(c);
            return;
        }
    }
    detail::Rearm(*c);
    c->elapsed = 0;
    c->lastTime = -1;
    c->passesDone = 0;
    c->complete = false;
    c->playing = true;
    c->readyFrame = Runtime::Current().time().frameCount + 1;
}

bool TweenManager::Adopt(const std::shared_ptr<TweenCore>& seq, const std::shared_ptr<TweenCore>& child) {
    if (!seq->alive || !seq->isSequence || !child->alive || child->nested || child == seq) return false;
    // Catches a top-level ancestor, which passes the tests above: if A holds B, putting A into B
    // would make their durations call each other without end.
    for (auto p = seq->parent.lock(); p; p = p->parent.lock())
        if (p == child) return false;
    // Once the outermost Busy ends, Compact drops the child from the manager's list, and the
    // sequence moves it from then on. No timeline item is added here.
    Busy busy(*this);
    child->nested = true;
    child->parent = seq;
    child->elapsed = 0;
    child->lastTime = -1;
    child->playing = true;
    return true;
}

template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
    Busy busy(*this);
    // Collected first, since callbacks run by a kill may add tweens to the list.
    auto hits = Matching(match);
    for (auto& c : hits)
        if (c->TargetGone())
            EndSilently(c);
        else
            KillCore(c, complete);
    return static_cast<int>(hits.size());
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Tweens without a target hold null, so a null argument would match all of them.
    if (!target) return 0;
    return KillMatching([target](const TweenCore& c) { return c.target == target; }, complete);
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    // An empty id equals that of every tween given none.
    if (id.IsEmpty()) return 0;
    return KillMatching([&id](const TweenCore& c) { return c.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const TweenCore&) { return true; }, complete);
}

int TweenManager::Complete(const Object* target) {
    if (!target) return 0;
    Busy busy(*this);
    int n = 0;
    for (auto& c : Matching([target](const TweenCore& c) { return c.target == target; })) {
        CompleteCore(c);
        ++n;
    }
    return n;
}

int TweenManager::Complete(const TweenId& id) {
    if (id.IsEmpty()) return 0;
    Busy busy(*this);
    int n = 0;
    for (auto& c : Matching([&id](const TweenCore& c) { return c.id == id; })) {
        CompleteCore(c);
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const Object* target, bool alsoPlaying) const {
    if (!target) return false;
    for (auto& c : tweens_)
        if (c->alive && !c->nested && !c->TargetGone() && c->target == target &&
            (!alsoPlaying || (c->playing && !c->complete)))
            return true;
    return false;
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (auto& c : tweens_)
        if (c->alive && !c->nested && !c->TargetGone() && c->playing && !c->complete) ++n;
    return n;
}

// Paused tweens count, as do finished ones kept because auto-kill is off.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& c : tweens_)
        if (c->alive && !c->nested && !c->TargetGone()) ++n;
    return n;
}

bool TweenManager::IsTopLevelAlive(const TweenCore& c) {
    return c.alive && !c.nested;
}

void TweenManager::Compact() {
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& c) { return !c->alive || c->nested; });
}

void TweenManager::FlushWaiters() {
    while (!doneWaiters_.empty()) {
        // Taken out before resolving: a resumed routine may end other tweens and add to
        // doneWaiters_, which would upset a loop over it.
        auto ready = std::exchange(doneWaiters_, {});
        for (auto& w : ready)
            w.SetResult();
    }
}

} // namespace engine
