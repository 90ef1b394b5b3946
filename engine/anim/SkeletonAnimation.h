#pragma once
// A stand-in for a skeletal animation player: named clips with durations and repeat counts,
// tracks that play and queue them, and Start, Complete and End events whose timing is exact
// (a 1.2 s clip raises Complete after 1.2 s of scaled time, times its own timeScale). It draws
// a body in its colour and a marker that crosses it as the clip plays, so its pose shows.
//
// An animation set during a frame first advances in the next one.

#include "engine/anim/AnimationDriver.h"
#include "engine/Event.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SkeletonAnimation;

struct SkeletonClip {
    std::string name;
    float duration = 1; // seconds per pass
    int playTimes = 1;  // passes when played with its own count; 0 loops for ever
};

// One clip playing, or waiting to play, on a track.
struct TrackEntry {
    int trackIndex = 0;
    std::string animation;
    float duration = 0; // one pass
    bool loop = false;  // passes for ever
    int playTimes = 1;  // passes when not looping
    float delay = 0;    // a queued entry starts this long after the one before it has ended
    float delayLeft = 0;
    double trackTime = 0; // time played, capped at the end for a finished clip
    int completedLoops = 0;
    bool started = false;
    bool isComplete = false; // played every pass; holds its last frame

    // Time into the current pass, and the same as a fraction of the pass (1 once complete).
    float AnimationTime() const;
    float Progress() const;
};

class AnimationState {
public:
    explicit AnimationState(SkeletonAnimation& owner) : owner_(owner) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    Event<const TrackEntry&> Start{"animation event"};
    // At the end of every pass, the last one included.
    Event<const TrackEntry&> Complete{"animation event"};
    // When an entry stops being the track's current one: replaced, followed by a queued one, or cleared.
    Event<const TrackEntry&> End{"animation event"};

    // Plays `name` now on `track`, replacing what plays there and dropping what was queued.
    // An unknown name is logged and changes nothing (the answer is none).
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Plays `name` with a number of passes (0 loops for ever; -1 takes the clip's own count).
    TrackEntry* SetAnimationTimes(int track, std::string_view name, int playTimes);
    // Queues `name` to start `delay` seconds after the entries before it on the track have ended
    // (a looping one ends at the end of its current pass); on an empty track it starts after `delay`.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    // The entry playing (or waiting out its delay) on the track; valid until the track changes.
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by `seconds` of animation time.
    void Update(double seconds);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
        int readyFrame = 0;
    };
    std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view name, bool loop, int playTimes);
    Track& TrackAt(int track);
    void UpdateTrack(size_t index, double time);
    // Plays the entry's passes for up to `time`. Answers the time left over when the entry has
    // reached its end, or the end of a pass with another entry queued; none when time ran out first.
    std::optional<double> Advance(size_t index, const std::shared_ptr<TrackEntry>& e, double time,
                                  bool& replaced);

    SkeletonAnimation& owner_;
    std::vector<Track> tracks_;
};

class SkeletonAnimation : public Graphic, public AnimationPlayer {
public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    // The clips, as window files list them: parallel lists of names, lengths in milliseconds and
    // repeat counts (a missing count is 1).
    std::vector<std::string> animationNames;
    std::vector<int> animationDurationsMs;
    std::vector<int> animationPlayTimes;
    // Played on track 0 when the object wakes, when set.
    std::string animationName;
    bool loop = false;
    float timeScale = 1;
    bool unscaledTime = false;

    AnimationState state{*this};

    void Fields(FieldVisitor& v) override;

    void AddClip(std::string name, float seconds, int playTimes = 1);
    std::optional<SkeletonClip> FindClip(std::string_view name) const;

    // Shortcuts on the state.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop) {
        return state.SetAnimation(track, name, loop);
    }
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay) {
        return state.AddAnimation(track, name, loop, delay);
    }
    // Track 0 with a number of passes; -1 takes the clip's own count.
    TrackEntry* Play(std::string_view name, int playTimes = -1) {
        return state.SetAnimationTimes(0, name, playTimes);
    }
    // The clip on track 0, empty when none.
    std::string currentAnimation() const;
    // The drawn pose: how far track 0's clip is into its pass, 0..1; 1 once a clip has ended.
    float pose() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AdvanceFrame(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    float drawnPose_ = -1;
};

} // namespace engine
