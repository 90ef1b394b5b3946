#pragma once
// Owns every running tween and advances them in the frame's animation step, on scaled game
// time or, for tweens set to, on real time. A tween made during a frame first moves in the next
// one, so a tween of d seconds ends d seconds after the frame that made it.

#include "engine/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

#include <memory>
#include <vector>

namespace engine {

class Object;
namespace detail {
struct TweenCore;
}

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the running runtime.
    static TweenManager& Get();

    // Settings new tweens start with.
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;

    // A fresh tween, running, with the defaults applied.
    std::shared_ptr<detail::TweenCore> Create(bool sequence);

    // These act on top-level tweens (not on tweens inside sequences) and answer how many they touched.
    int Kill(const Object* target, bool complete = false);
    int Kill(const TweenId& id, bool complete = false);
    int Complete(const Object* target);
    int Complete(const TweenId& id);
    int KillAll(bool complete = false);
    // Whether a live tween animates `target` (and, when asked, is also playing).
    bool IsTweening(const Object* target, bool alsoPlaying = false) const;
    int PlayingCount() const;
    int ActiveCount() const;

    // Used by the handles.
    void KillCore(const std::shared_ptr<detail::TweenCore>& core, bool complete);
    void CompleteCore(const std::shared_ptr<detail::TweenCore>& core);
    void RestartCore(const std::shared_ptr<detail::TweenCore>& core);
    // Takes a top-level tween into a sequence; false when it cannot be nested.
    bool Adopt(const std::shared_ptr<detail::TweenCore>& sequence,
               const std::shared_ptr<detail::TweenCore>& child);

    void Tick();

private:
    // Ends a tween without running any callback (its target is gone, or it failed).
    void EndSilently(const std::shared_ptr<detail::TweenCore>& core);
    class Busy;
    void Advance(const std::shared_ptr<detail::TweenCore>& core, double t);
    template <class Match>
    std::vector<std::shared_ptr<detail::TweenCore>> Matching(Match match) const {
        std::vector<std::shared_ptr<detail::TweenCore>> hits;
        for (auto& c : tweens_)
            if (IsTopLevelAlive(*c) && match(*c)) hits.push_back(c);
        return hits;
    }
    template <class Match>
    int KillMatching(Match match, bool complete);
    static bool IsTopLevelAlive(const detail::TweenCore& core);
    void Compact();
    void FlushWaiters();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    std::vector<TaskSource<void>> doneWaiters_;
    int depth_ = 0;
    int hook_ = 0;
};

} // namespace engine
