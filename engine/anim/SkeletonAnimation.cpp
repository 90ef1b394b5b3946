/*
 * Plays named clips on numbered tracks and raises events as entries start, finish a pass and end.
 * The driver calls AdvanceFrame, which scales the step and gives it to the state; UpdateTrack
 * waits out delays and moves along the queue, while Advance plays the passes of one entry and
 * returns unused time, so one long frame can run through several clips. Handlers may call back
 * into the state, so entries are held by shared pointers and the track is looked up again after an
 * event. What is drawn follows track 0 alone.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame steps are floats summed into doubles; a pass that ends on a frame may come up a hair short.
constexpr double kEps = 1e-5;

int FrameCount() {
    return Runtime::Current().time().frameCount;
}

void AddRect(VertexHelper& vh, Rect r, Color32 c) {
    UIVertex q[4] = {{{r.x, r.y + r.height, 0}, c, {0, 0}, {}},
                     {{r.x + r.width, r.y + r.height, 0}, c, {1, 0}, {}},
                     {{r.x + r.width, r.y, 0}, c, {1, 1}, {}},
                     {{r.x, r.y, 0}, c, {0, 1}, {}}};
    vh.AddQuad(q);
}

} // namespace

float TrackEntry::AnimationTime() const {
    // A finished entry is answered first, because its completed passes cancel out its whole track
    // time and the formula below would give 0. For a looping 1.2 s clip at track time 3 with two
    // passes done, that formula gives 0.6.
    if (isComplete) return duration;
    if (duration <= 0) return 0;
    return static_cast<float>(std::max(0.0, trackTime - static_cast<double>(completedLoops) * duration));
}

float TrackEntry::Progress() const {
    if (isComplete) return 1;
    if (duration <= 0) return 0;
    return std::clamp(AnimationTime() / duration, 0.f, 1.f);
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, std::string_view name, bool loop,
                                                      int playTimes) {
    auto clip = owner_.FindClip(name);
    if (!clip) {
        LogError("no animation named \"" + std::string(name) + "\" on " + owner_.gameObject()->name());
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = track;
    e->animation = clip->name;
    e->duration = std::max(0.f, clip->duration);
    e->loop = loop;
    // A looping entry may arrive with a count of 0 and stores 1; Advance tests the loop flag
    // first, so the number has no effect there.
    e->playTimes = std::max(1, playTimes);
    return e;
}

// Creates the missing tracks up to the one asked for; negative numbers land on track 0. Growing
// the list can move the tracks in memory, so don't hold the reference across a call that may add
// one, event handlers included.
AnimationState::Track& AnimationState::TrackAt(int track) {
    size_t i = static_cast<size_t>(std::max(0, track));
    if (tracks_.size() <= i) tracks_.resize(i + 1);
    return tracks_[i];
}

TrackEntry* AnimationState::SetAnimationTimes(int track, std::string_view name, int playTimes) {
    // An unknown name gets a count of 1 here just to reach MakeEntry, which logs it.
    if (playTimes < 0) {
        auto clip = owner_.FindClip(name);
        playTimes = clip ? clip->playTimes : 1;
    }
    auto e = MakeEntry(track, name, playTimes == 0, playTimes);
    if (!e) return nullptr;
    Track& t = TrackAt(track);
    t.queue.clear();
    // The track is fully switched before End and Start are raised, so handlers see the new entry
    // as current. The two local pointers keep both entries alive during the calls, even if a
    // handler changes the track again.
    auto old = std::exchange(t.current, e);
    t.readyFrame = FrameCount() + 1;
    e->started = true;
    owner_.SetVerticesDirty();
    // An entry still waiting out its delay never raised Start, so it gets no End either.
    if (old && old->started) End.Invoke(*old);
    Start.Invoke(*e);
    return e.get();
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    return SetAnimationTimes(track, name, loop ? 0 : 1);
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    auto e = MakeEntry(track, name, loop, 1);
    if (!e) return nullptr;
    e->delay = e->delayLeft = std::max(0.f, delay);
    Track& t = TrackAt(track);
    // A finished clip stays current, so an addition behind it is queued too and taken up by the
    // next update that reaches the track.
    if (t.current) {
        t.queue.push_back(e);
        return e.get();
    }
    t.current = e;
    t.readyFrame = FrameCount() + 1;
    // With a delay, Start is left to UpdateTrack, which raises it once the delay has run out.
    if (e->delay <= 0) {
        e->started = true;
        Start.Invoke(*e);
    }
    return e.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[track].current.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[track];
    // The queue and current entry go, but the slot stays, so the other tracks keep their numbers.
    t.queue.clear();
    auto old = std::exchange(t.current, nullptr);
    owner_.SetVerticesDirty();
    if (old && old->started) End.Invoke(*old);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i)
        ClearTrack(static_cast<int>(i));
}

void AnimationState::Update(double seconds) {
    // The size is read afresh each time because a handler may add tracks. One added this way is
    // reached in the same loop, but its ready frame holds it until the next frame.
    for (size_t i = 0; i < tracks_.size(); ++i)
        UpdateTrack(i, seconds);
}

// Spends the step on delay, clip and queue in turn. With 0.1 s left on a clip and a step of 0.25,
// a queued clip without delay starts with 0.15 s already played.
void AnimationState::UpdateTrack(size_t index, double time) {
    if (FrameCount() < tracks_[index].readyFrame) return;
    double left = time;
    // Handlers may change the track; every step looks it up again (the list of tracks may grow).
    for (;;) {
        // This copy keeps the entry alive while handlers run, and comparing it with the track's
        // current entry shows whether one of them replaced it.
        auto e = tracks_[index].current;
        if (!e) return;
        if (!e->started) {
            if (left + kEps < e->delayLeft) {
                e->delayLeft -= static_cast<float>(left);
                return;
            }
            // Time beyond the delay goes to the clip: a delay of 0.1 and a step of 0.25 leave 0.15
            // to play.
            left = std::max(0.0, left - e->delayLeft);
            e->delayLeft = 0;
            e->started = true;
            Start.Invoke(*e);
            if (tracks_[index].current != e) return;
        }
        bool replaced = false;
        auto rest = Advance(index, e, left, replaced);
        // When a handler has replaced the entry, the rest of the step is dropped, as the new one
        // waits for the next frame.
        if (replaced || !rest) return;
        Track& t = tracks_[index];
        if (t.queue.empty()) return; // a finished clip holds its last frame
        auto next = t.queue.front();
        t.queue.erase(t.queue.begin());
        // The next entry takes its place before End is raised, so a handler sees it as current,
        // though not yet started.
        t.current = next;
        End.Invoke(*e);
        if (tracks_[index].current != next) return;
        left = *rest;
    }
}

std::optional<double> AnimationState::Advance(size_t index, const std::shared_ptr<TrackEntry>& e, double time,
                                              bool& replaced) {
    // A finished entry uses no time, so the whole step passes to whatever is queued behind it.
    if (e->isComplete) return time;
    double length = e->duration;
    double left = time;
    for (;;) {
        // A step of 2.5 on a fresh looping 1 s clip with nothing queued raises Complete twice and
        // stops 0.5 into the third pass.
        double passEnd = (e->completedLoops + 1) * length;
        if (e->trackTime + left + kEps < passEnd) {
            e->trackTime += left;
            return std::nullopt;
        }
        left = std::max(0.0, left - (passEnd - e->trackTime));
        // Landing exactly on the pass end keeps the small tolerance from adding up over many
        // passes.
        e->trackTime = passEnd;
        ++e->completedLoops;
        bool last = !e->loop && e->completedLoops >= e->playTimes;
        // Set before Complete is raised, so that a handler already reads a progress of 1.
        if (last) e->isComplete = true;
        Complete.Invoke(*e);
        if (tracks_[index].current != e) {
            replaced = true;
            return std::nullopt;
        }
        // A queued entry takes over at the end of this pass even when the current one loops or has
        // passes left.
        if (last || !tracks_[index].queue.empty()) return left;
        // A looping clip of no length completes once a frame, not without end.
        if (length <= kEps) return std::nullopt;
    }
}

SkeletonAnimation::SkeletonAnimation() {
    raycastTarget = false;
}

SkeletonAnimation::~SkeletonAnimation() {
    AnimationDriver::Leave(this);
}

void SkeletonAnimation::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("animationNames", animationNames);
    v.Field("animationDurationsMs", animationDurationsMs);
    v.Field("animationPlayTimes", animationPlayTimes);
    v.Field("animationName", animationName);
    v.Field("loop", loop);
    v.Field("timeScale", timeScale);
    v.Field("unscaledTime", unscaledTime);
}

void SkeletonAnimation::AddClip(std::string name, float seconds, int playTimes) {
    // Keep the three lists the same length, so that the counts line up with their clips.
    animationDurationsMs.resize(animationNames.size(), 0);
    // The fill values are those FindClip assumes for missing items, so padding changes no clip
    // already listed.
    animationPlayTimes.resize(animationNames.size(), 1);
    animationNames.push_back(std::move(name));
    animationDurationsMs.push_back(static_cast<int>(std::lround(seconds * 1000)));
    animationPlayTimes.push_back(playTimes);
}

std::optional<SkeletonClip> SkeletonAnimation::FindClip(std::string_view name) const {
    for (size_t i = 0; i < animationNames.size(); ++i) {
        // When a name is listed twice, the first one wins.
        if (animationNames[i] != name) continue;
        SkeletonClip c;
        c.name = animationNames[i];
        c.duration = i < animationDurationsMs.size() ? animationDurationsMs[i] / 1000.f : 0.f;
        // A negative count becomes 0, which loops for ever when the clip is played with its own
        // count.
        c.playTimes = i < animationPlayTimes.size() ? std::max(0, animationPlayTimes[i]) : 1;
        return c;
    }
    return std::nullopt;
}

std::string SkeletonAnimation::currentAnimation() const {
    auto* e = state.GetCurrent(0);
    return e ? e->animation : std::string();
}

float SkeletonAnimation::pose() const {
    auto* e = state.GetCurrent(0);
    return e ? e->Progress() : 0.f;
}

void SkeletonAnimation::Awake() {
    // An animation set on track 0 before the object woke is kept.
    if (!animationName.empty() && !state.GetCurrent(0)) state.SetAnimation(0, animationName, loop);
}

void SkeletonAnimation::OnEnable() {
    Graphic::OnEnable();
    AnimationDriver::Join(this);
}

void SkeletonAnimation::OnDisable() {
    Graphic::OnDisable();
    AnimationDriver::Leave(this);
}

void SkeletonAnimation::AdvanceFrame(float deltaTime, float unscaledDeltaTime) {
    state.Update(static_cast<double>(unscaledTime ? unscaledDeltaTime : deltaTime) * timeScale);
    // The mesh is rebuilt when the pose has moved, so a clip holding its last frame costs nothing.
    // The initial -1 lies outside the pose range, which makes the first advance draw.
    if (float p = pose(); p != drawnPose_) {
        drawnPose_ = p;
        SetVerticesDirty();
    }
}

void SkeletonAnimation::OnPopulateMesh(VertexHelper& vh) {
    Rect r = transform()->rect();
    AddRect(vh, r, Color32::From(color));
    // The marker crosses the top edge as the clip plays and rests at the right once it ends.
    float w = r.width * 0.2f, h = r.height * 0.2f;
    Color shade{color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a};
    // The marker's travel is the width less its own: in a rectangle 100 wide it is 20 wide and its
    // left edge goes from 0 to 80, standing at 40 at half a pass.
    AddRect(vh, {r.x + (r.width - w) * pose(), r.y + r.height - h, w, h}, Color32::From(shade));
}

} // namespace engine
