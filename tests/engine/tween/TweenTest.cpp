/*
 * Drives tweens and sequences through a real runtime, one fixed frame at a time, and checks
 * values, callbacks and handle states after known frame counts. The expected numbers assume 60
 * frames to a second, so 30 frames are half a second. Most value checks use linear easing, which
 * makes the value proportional to elapsed time. Tweens are advanced by RunFrame, while calls such
 * as Kill, Complete and Restart are expected to act at once.
 */
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TweenTest : public testsupport::RuntimeTest {
protected:
    // Start and current value for the tweens made by FloatTo; tests also write it directly to move
    // the starting point.
    float x = 0;
    // The getter and setter capture the fixture, so tweens made here share x. Two of them running
    // at once would overwrite each other's value.
    Tween FloatTo(float end, float duration) {
        return Tweens::To<float>([this] { return x; }, [this](float v) { x = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Scaled game time, read inside callbacks to record the frame in which they ran.
    double Now() { return rt().time().time; }
};

TEST_F(TweenTest, ReachesItsEndExactlyAtItsDuration) {
    int completes = 0;
    auto t = FloatTo(10, 1).OnComplete([&] { ++completes; });
    rt().RunFrames(30);
    EXPECT_NEAR(x, 5, 1e-3);
    // Frame 59 leaves x near 9.83. Completion must come with frame 60, neither a frame early nor a
    // frame late.
    rt().RunFrames(29);
    EXPECT_LT(x, 10);
    EXPECT_EQ(completes, 0);
    rt().RunFrame();
    EXPECT_EQ(x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive()); // auto-killed
    rt().RunFrames(5);
    EXPECT_EQ(completes, 1);
}

// Frame steps that are not exact in floating point must not cost an extra frame.
struct StepCase {
    double frameStep;
    float duration;
    int frames;
};

class TweenFrameStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(TweenFrameStepTest, EndsOnTheFrameThatReachesTheDuration) {
    // The directory is declared before the runtime, so it is destroyed after it and the data and
    // cache paths outlive their user.
    testsupport::TempDir dir;
    RuntimeOptions o;
    o.frameStep = GetParam().frameStep;
    o.dataDir = dir.path() / "data";
    o.cacheDir = dir.path() / "cache";
    Runtime rt(o);
    float v = 0;
    bool done = false;
    Tweens::To<float>([&] { return v; }, [&](float f) { v = f; }, 1, GetParam().duration).OnComplete([&] {
        done = true;
    });
    int frames = 0;
    // The cap turns a tween that never completes into a failed count instead of a hang.
    while (!done && frames < 10000) {
        rt.RunFrame();
        ++frames;
    }
    // 1.2f is slightly more than 1.2, so 36 steps of 1/30 fall just short of it in a plain
    // comparison and would cost a 37th frame. The end must tolerate such rounding.
    EXPECT_EQ(frames, GetParam().frames);
    EXPECT_EQ(v, 1);
}

INSTANTIATE_TEST_SUITE_P(TweenSteps, TweenFrameStepTest,
                         ::testing::Values(StepCase{1.0 / 60, 1, 60}, StepCase{0.02, 1, 50},
                                           StepCase{0.1, 0.3f, 3}, StepCase{1.0 / 30, 1.2f, 36},
                                           StepCase{0.02, 0.06f, 3}));

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItStarts) {
    double started = -1;
    FloatTo(10, 0.5f).SetDelay(0.5f).OnStart([&] { started = Now(); });
    // A quarter of a second, half the delay: the setter must not have touched x yet.
    rt().RunFrames(15);
    EXPECT_EQ(x, 0);
    x = 4; // changed during the delay: the tween runs from here
    rt().RunFrames(15);
    EXPECT_NEAR(started, 0.5, 1e-4);
    rt().RunFrames(15);
    // Half of the run from 4 to 10 is 4 + 0.5 * 6 = 7. A start value read at creation would give 5
    // here.
    EXPECT_NEAR(x, 7, 1e-3);
    rt().RunFrames(15);
    EXPECT_EQ(x, 10);
}

TEST_F(TweenTest, MadeDuringAFrameFirstMovesInTheNextOne) {
    // A chain where each tween starts in the previous one's OnComplete keeps exact timing.
    double firstEnd = -1, secondEnd = -1;
    FloatTo(1, 0.5f).OnComplete([&] {
        firstEnd = Now();
        // Created inside the frame that ends at 0.5 s. If it also advanced in that frame, it would
        // finish one frame early, near 0.983 s instead of 1.0 s.
        FloatTo(2, 0.5f).OnComplete([&] { secondEnd = Now(); });
    });
    rt().RunFrames(60);
    EXPECT_NEAR(firstEnd, 0.5, 1e-4);
    EXPECT_NEAR(secondEnd, 1.0, 1e-4);
    EXPECT_EQ(x, 2);
}

TEST_F(TweenTest, RestartLoopsRunEachPassFromTheStart) {
    int steps = 0, completes = 0;
    // OnStepComplete fires at the end of each pass, the last included, while OnComplete fires once
    // after the final pass.
    FloatTo(10, 1).SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completes;
    });
    rt().RunFrames(90); // half-way through the second pass
    EXPECT_NEAR(x, 5, 1e-3);
    EXPECT_EQ(steps, 1);
    rt().RunFrames(90);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForth) {
    int steps = 0;
    auto t = FloatTo(10, 1).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    rt().RunFrames(60);
    EXPECT_EQ(x, 10);
    rt().RunFrames(15);
    EXPECT_NEAR(x, 7.5, 1e-3); // on the way back
    // The percentage covers all loops: 1.25 s of 2 s is 0.625. The value has covered a quarter of
    // the way back, so it is 7.5.
    EXPECT_NEAR(t.ElapsedPercentage(), 0.625, 1e-3);
    EXPECT_EQ(t.CompletedLoops(), 1);
    rt().RunFrames(45);
    // An even number of yoyo passes ends on the start value, not on the end value given to the
    // tween.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, IncrementalLoopsContinueFromTheLastEnd) {
    FloatTo(10, 1).SetLoops(3, LoopType::Incremental);
    rt().RunFrames(150);
    // Each pass adds the full change of 10 to where the last one ended: 2.5 passes give 10 + 10 +
    // 5 = 25.
    EXPECT_NEAR(x, 25, 1e-3);
    rt().RunFrames(30);
    EXPECT_NEAR(x, 30, 1e-4);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    int steps = 0, completes = 0;
    auto t = FloatTo(10, 0.5f).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    rt().RunFrames(600);
    // 600 frames are 10 s, which holds 20 passes of 0.5 s.
    EXPECT_EQ(steps, 20);
    EXPECT_TRUE(t.IsPlaying());
    // An endless tween has no finite total, so its duration is reported as -1. Code that adds up
    // durations must treat this value separately.
    EXPECT_EQ(t.Duration(), -1);
    t.Kill();
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, KillCompletesOnlyWhenAsked) {
    struct Case {
        bool complete;
        float value;
        int completes;
    };
    // Halfway through, a plain kill leaves x at 5 and skips OnComplete, while a completing kill
    // jumps to 10 and fires it. OnKill runs once and the wait is released in both cases.
    for (Case c : {Case{false, 5, 0}, Case{true, 10, 1}}) {
        // Both cases share x, so it must go back to 0 for the second tween to start from the same
        // place.
        x = 0;
        int completes = 0, kills = 0;
        auto t = FloatTo(10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        auto wait = t.WaitForCompletion();
        rt().RunFrames(30);
        t.Kill(c.complete);
        EXPECT_NEAR(x, c.value, 1e-3) << c.complete;
        EXPECT_EQ(completes, c.completes) << c.complete;
        EXPECT_EQ(kills, 1) << c.complete;
        EXPECT_TRUE(wait.IsCompleted()) << c.complete;
        EXPECT_FALSE(t.IsActive());
        rt().RunFrames(60);
        EXPECT_NEAR(x, c.value, 1e-3) << "a killed tween moves no more";
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    auto* go = GameObject::Create("box");
    auto* rect = go->transform();
    int callbacks = 0;
    auto t = Tweens::Scale(rect, 2.f, 1)
                 .OnUpdate([&] { ++callbacks; })
                 .OnComplete([&] { ++callbacks; })
                 .OnKill([&] { ++callbacks; });
    // The sequence gets the object as its own target, so destroying the object ends the whole
    // sequence. Without a target, only the nested tween would drop out.
    auto seq = Tweens::NewSequence().Append(Tweens::Rotate(rect, 90, 1)).SetTarget(go);
    auto waitTween = t.WaitForCompletion();
    auto waitSeq = seq.WaitForCompletion();
    rt().RunFrames(10);
    EXPECT_TRUE(Tweens::IsTweening(rect));
    // Taken before the destroy, because OnUpdate has already been counting for ten frames.
    int before = callbacks;
    LogCapture log;
    Destroy(go);
    rt().RunFrame(); // the destroy takes effect at the end of this frame
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(seq.IsActive());
    rt().RunFrame();
    EXPECT_TRUE(waitTween.IsCompleted());
    EXPECT_TRUE(waitSeq.IsCompleted());
    EXPECT_EQ(callbacks, before + 1); // only the OnUpdate of the frame that destroyed it
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    t.Kill(true); // an inert handle does nothing
    EXPECT_EQ(callbacks, before + 1);
}

TEST_F(TweenTest, NestedTweenOfADestroyedTargetIsSkipped) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    bool done = false;
    // The sequence has no target of its own. Losing a removes only its rotation; the timeline
    // keeps its length, b still reaches 90 and OnComplete still fires.
    Tweens::NewSequence()
        .Append(Tweens::Rotate(a->transform(), 90, 1))
        .Join(Tweens::Rotate(b->transform(), 90, 1))
        .OnComplete([&] { done = true; });
    rt().RunFrames(10);
    Destroy(a);
    rt().RunFrames(60);
    EXPECT_TRUE(done);
    EXPECT_EQ(b->transform()->localRotationZ, 90);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0, unscaled = 0;
    Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1);
    // SetUpdate(true) puts the tween on unscaled time, so it finishes while the time scale is 0
    // and the other one stands still.
    auto t =
        Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1).SetUpdate(true);
    rt().time().timeScale = 0;
    rt().RunFrames(60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_FALSE(t.IsActive());
    rt().time().timeScale = 2;
    // At double speed, 30 frames advance scaled time by 1 s, the full length of the tween that was
    // frozen.
    rt().RunFrames(30);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, SequencePlacesItemsOnOneTimeline) {
    std::vector<std::pair<std::string, double>> events;
    // Builds a callback that records its label with the current time. The label is captured by
    // value since the parameter is gone when the callback runs.
    auto mark = [&](std::string what) { return [&events, this, what] { events.emplace_back(what, Now()); }; };
    float a = 0, b = 0, c = 0;
    // The parameter is a reference, so the inner captures bind to a, b and c themselves, which
    // must outlive the sequence's run.
    auto tweenOf = [](float& v, float end, float d) {
        return Tweens::To<float>([&v] { return v; }, [&v](float f) { v = f; }, end, d);
    };
    // Append goes at the end, and Join starts with the item appended before it. Before the
    // prepend, a runs 0 to 1, b 0 to 0.5, the gap ends at 1.5 and c runs to 2.5. PrependInterval
    // then shifts everything already placed by 0.5, so the callback inserted at 0.25 fires at 0.75
    // and the total is 3.
    auto seq = Tweens::NewSequence()
                   .Append(tweenOf(a, 1, 1).OnComplete(mark("a done")))
                   .Join(tweenOf(b, 1, 0.5f).OnComplete(mark("b done")))
                   .AppendInterval(0.5f)
                   .AppendCallback(mark("callback"))
                   .Append(tweenOf(c, 1, 1).OnStart(mark("c start")))
                   .InsertCallback(0.25f, mark("inserted"))
                   .PrependInterval(0.5f)
                   .OnComplete(mark("sequence done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);
    rt().RunFrames(200);
    // The callback and the start of c share the time 2.0, so their order here checks that items at
    // one time run in the order they were added.
    std::vector<std::pair<std::string, double>> expected = {{"inserted", 0.75}, {"b done", 1.0},
                                                            {"a done", 1.5},    {"callback", 2.0},
                                                            {"c start", 2.0},   {"sequence done", 3.0}};
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].first, expected[i].first);
        EXPECT_NEAR(events[i].second, expected[i].second, 1e-4) << expected[i].first;
    }
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
}

TEST_F(TweenTest, AppendedTweenStartsFromWhereThePreviousEnded) {
    auto* go = GameObject::Create("row");
    auto* t = go->transform();
    // A scale unlike either end value, so a second tween that took its start at creation would
    // show up as a value below 1.
    t->localScale = {0.6f, 0.6f, 1};
    Tweens::NewSequence()
        .Append(Tweens::Scale(t, 1.03f, 0.21f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 1.f, 0.17f).SetEase(Ease::Linear));
    rt().RunFrames(13); // just after the first one ends (0.2167 s)
    // At 13 frames the second tween is about 0.007 s into its 0.17 s, which gives a scale near
    // 1.029, on the way from 1.03 to 1.
    EXPECT_LT(t->localScale.x, 1.03f);
    EXPECT_GT(t->localScale.x, 1.0f);
    rt().RunFrames(20);
    EXPECT_EQ(t->localScale, (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, SequenceLoopsReplayItsChildrenAndCallbacks) {
    int calls = 0, childDone = 0;
    float a = 0;
    auto child = Tweens::To<float>([&] { return a; }, [&](float f) { a = f; }, 10, 0.5f)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { ++childDone; });
    auto seq = Tweens::NewSequence().AppendCallback([&] { ++calls; }).Append(child).SetLoops(3);
    rt().RunFrames(45); // half-way through the second pass
    // The callback sits at the start of the pass, so it has run at 0 s and at 0.5 s, while the
    // child has finished once.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(childDone, 1);
    EXPECT_NEAR(a, 5, 1e-3);
    rt().RunFrames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(childDone, 3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, NestedSequenceReplaysWithItsParent) {
    int innerCalls = 0;
    auto inner = Tweens::NewSequence().AppendCallback([&] { ++innerCalls; }).Append(FloatTo(10, 0.5f));
    auto outer = Tweens::NewSequence().AppendInterval(0.25f).Append(inner).SetLoops(2);
    // One pass is the 0.25 s gap plus the 0.5 s inner sequence, and two passes make 1.5 s.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    rt().RunFrames(50); // 0.83 s: into the second pass, before the inner sequence starts again
    EXPECT_EQ(innerCalls, 1);
    EXPECT_EQ(x, 0);    // rewound with the pass
    rt().RunFrames(30); // 1.33 s: a third of a second into the inner tween
    EXPECT_EQ(innerCalls, 2);
    // At 1.33 s the second pass is 0.583 s in, less the 0.25 s gap: 0.333 of 0.5 s, or two thirds
    // of 10.
    EXPECT_NEAR(x, 20.f / 3, 1e-3);
}

TEST_F(TweenTest, CompletingASequenceRunsWhatIsLeft) {
    std::vector<std::string> order;
    auto seq = Tweens::NewSequence()
                   .Append(FloatTo(10, 1).OnComplete([&] { order.push_back("tween"); }))
                   .AppendCallback([&] { order.push_back("callback"); })
                   .OnComplete([&] { order.push_back("sequence"); });
    rt().RunFrames(10);
    // Completing jumps to the end at once but still fires the skipped callbacks in timeline order,
    // with the sequence's own OnComplete last.
    seq.Complete();
    EXPECT_EQ(order, (std::vector<std::string>{"tween", "callback", "sequence"}));
    EXPECT_EQ(x, 10);
    EXPECT_FALSE(seq.IsActive());

    // An endless tween completes at the end of the pass it is in.
    int completes = 0;
    // Starts from the 10 left by the sequence, so odd passes run from 10 to 20 and even ones back
    // to 10.
    auto endless = FloatTo(20, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    rt().RunFrames(90);
    endless.Kill(true);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x, 10); // the second pass runs back to the start value
}

TEST_F(TweenTest, YoyoSequenceRunsItsTimelineBackwards) {
    auto* go = GameObject::Create("swing");
    auto* t = go->transform();
    // One pass goes from 0 to 10 and then to -10 in 2 s. The second pass plays that timeline in
    // reverse, so each child runs from its end to its start.
    Tweens::NewSequence()
        .Append(Tweens::Rotate(t, 10, 1).SetEase(Ease::Linear))
        .Append(Tweens::Rotate(t, -10, 1).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    rt().RunFrames(120);
    EXPECT_NEAR(t->localRotationZ, -10, 1e-3);
    rt().RunFrames(90); // back through the second half, then into the first
    // 3.5 s in, the return has used 1.5 s, which puts the timeline at 0.5 s, halfway through the
    // first rotation.
    EXPECT_NEAR(t->localRotationZ, 5, 1e-3);
    rt().RunFrames(30);
    EXPECT_NEAR(t->localRotationZ, 0, 1e-3);
}

TEST_F(TweenTest, NestedTweensBelongToTheirSequence) {
    auto inner = FloatTo(10, 1);
    auto seq = Tweens::NewSequence().Append(inner);
    EXPECT_TRUE(inner.IsNested());
    inner.Kill(); // cannot be controlled on its own
    EXPECT_TRUE(inner.IsActive());
    // Nested tweens are not counted on their own; the one counted here is the sequence.
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    LogCapture log;
    // The second append is refused with a warning and leaves the first owner in place, as killing
    // seq still ends inner.
    Tweens::NewSequence().Append(inner); // already owned
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already in a sequence"));
    seq.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, StaticControlByTargetAndId) {
    auto* go = GameObject::Create("box");
    auto* group = go->AddComponent<CanvasGroup>();
    auto fade = Tweens::Fade(group, 0, 1);
    auto move = Tweens::AnchorPos(go->transform(), {100, 0}, 1);
    FloatTo(10, 1).SetId("float");
    // Paused, so it is missing from the playing count of 3, yet Kill(7) further down still finds
    // it. Ids can be numbers or strings.
    FloatTo(10, 1).SetId(7).Pause();
    EXPECT_EQ(Tweens::PlayingCount(), 3);
    EXPECT_TRUE(Tweens::IsTweening(group));
    EXPECT_TRUE(Tweens::IsTweening(Handle<CanvasGroup>(group), true));
    EXPECT_FALSE(Tweens::IsTweening(go)); // the tweens target the components, not the object

    // The static calls return how many tweens they matched, and an unknown id or a null target
    // matches none.
    EXPECT_EQ(Tweens::Complete("float"), 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(Tweens::Kill(group), 1);
    EXPECT_FALSE(Tweens::IsTweening(group));
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    EXPECT_TRUE(move.IsActive());
    // The move is the one tween left. Killing it with completion puts the position on its end
    // value without another frame.
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_EQ(go->transform()->anchoredPosition, (Vector2{100, 0}));
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, ShortcutsAnimateTheirFields) {
    auto* parent = GameObject::Create("parent");
    // Offsets the parent so that world and local positions differ: world x 150 is 50 in the
    // child's own space.
    parent->transform()->anchoredPosition = {100, 0};
    auto* go = GameObject::Create("child", parent);
    auto* t = go->transform();
    auto* graphic = go->AddComponent<Graphic>();
    graphic->color = {1, 0, 0, 1};
    Tweens::Move(t, {150, 20, 0}, 0.5f);
    Tweens::SizeDelta(t, {50, 60}, 0.5f);
    Tweens::Fade(graphic, 0.25f, 0.5f);
    Tweens::Rotate(t, 45, 0.5f);
    rt().RunFrames(30);
    EXPECT_NEAR(t->position().x, 150, 1e-3);
    EXPECT_NEAR(t->position().y, 20, 1e-3);
    EXPECT_NEAR(t->anchoredPosition.x, 50, 1e-3); // world moved, local follows the parent
    EXPECT_EQ(t->sizeDelta, (Vector2{50, 60}));
    EXPECT_EQ(graphic->color, (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(t->localRotationZ, 45);
    Tweens::Tint(graphic, {0, 0, 1, 1}, 0.5f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(t, 0, 0.5f);
    rt().RunFrames(15);
    EXPECT_NEAR(graphic->color.r, 0.5f, 1e-3);
    // Tint changes alpha too: halfway from the faded 0.25 to 1 is 0.625. Fade, by contrast, left
    // red, green and blue alone.
    EXPECT_NEAR(graphic->color.a, 0.625f, 1e-3);
    rt().RunFrames(15);
    EXPECT_EQ(t->localPosition().x, 0);
    // A null target throws when the tween is made, not later during a frame.
    EXPECT_THROW(Tweens::Scale(static_cast<RectTransform*>(nullptr), 1.f, 1), MissingObjectError);
}

TEST_F(TweenTest, RelativeAndFrom) {
    auto* go = GameObject::Create("toast");
    auto* t = go->transform();
    t->anchoredPosition = {0, 100};
    // Relative makes 60 an offset from the start value, so the end is 100 + 60 = 160.
    Tweens::AnchorPosY(t, 60, 1).SetRelative();
    rt().RunFrames(60);
    EXPECT_EQ(t->anchoredPosition.y, 160);

    // From swaps the roles: the given 0 becomes the start and the scale held until now, 1, becomes
    // the end.
    Tweens::Scale(t, 0.f, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(t->localScale, (Vector3{0, 0, 0})); // jumps to the from value at once
    rt().RunFrames(30);
    EXPECT_NEAR(t->localScale.x, 0.5f, 1e-3);
    rt().RunFrames(30);
    EXPECT_EQ(t->localScale, (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, CompleteTweenWithoutAutoKillCanRestart) {
    int completes = 0;
    // With auto-kill off, a finished tween stays active but no longer plays. It keeps its handle
    // usable for Restart and lasts until it is killed.
    auto t = FloatTo(10, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    rt().RunFrames(40);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(t.ElapsedPercentage(), 1);
    t.Restart();
    // Restart rewinds the value at once, before the next frame runs.
    EXPECT_EQ(x, 0);
    rt().RunFrames(15);
    EXPECT_NEAR(x, 5, 1e-3);
    rt().RunFrames(15);
    EXPECT_EQ(completes, 2);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PauseHoldsItsPlace) {
    auto t = FloatTo(10, 1);
    rt().RunFrames(30);
    t.Pause();
    rt().RunFrames(60);
    // The 60 paused frames add no elapsed time, so the remaining half still takes exactly 30
    // frames.
    EXPECT_NEAR(x, 5, 1e-3);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    rt().RunFrames(30);
    EXPECT_EQ(x, 10);
}

TEST_F(TweenTest, CallbacksMayKillOrCompleteTheirOwnTween) {
    int kills = 0, completes = 0;
    // The handles are declared first because the callbacks capture them by reference. They are
    // assigned before a frame runs, so a callback sees its own tween.
    Tween t;
    t = FloatTo(10, 1).OnUpdate([&] { t.Kill(); }).OnKill([&] { ++kills; });
    Tween u;
    // Completes from inside the setter, while the tween is still being applied. v does the same
    // from OnUpdate, and each must fire OnComplete just once, giving 2 in total.
    u = Tweens::Virtual(0, 1, 1, [&](float) { u.Complete(); }).OnComplete([&] { ++completes; });
    Tween v;
    float w = 0;
    v = Tweens::To<float>([&] { return w; }, [&](float f) { w = f; }, 10, 1)
            .OnUpdate([&] { v.Kill(true); })
            .OnComplete([&] { ++completes; });
    rt().RunFrames(3);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(w, 10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(u.IsActive());
    EXPECT_FALSE(v.IsActive());
}

TEST_F(TweenTest, FailuresAreLoggedAndDoNotStopOtherTweens) {
    LogCapture log;
    // An exception in the setter is logged and ends that tween, while the other one goes on to its
    // end.
    auto bad = Tweens::Virtual(0, 1, 1, [](float) { throw std::runtime_error("setter broke"); });
    // The end value is written before OnComplete runs, so x still reaches 10 although the callback
    // throws.
    auto noisy = FloatTo(10, 0.5f).OnComplete([] { throw MissingObjectError("gone"); });
    rt().RunFrames(40);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "setter broke"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gone"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FALSE(noisy.IsActive());
    EXPECT_EQ(x, 10);
}

TEST_F(TweenTest, WaitForCompletionResumesTheAwaiter) {
    std::vector<std::string> steps;
    auto t = FloatTo(10, 0.5f);
    // The coroutine reaches steps and x through the lambda's captures, which live in the lambda
    // object, so body must stay alive until the task ends. The handle is passed by value and kept
    // by the coroutine.
    auto body = [&](Tween tw) -> Task<void> {
        steps.push_back("before");
        co_await tw.WaitForCompletion();
        // Records x at the moment of resumption: the awaiter must see the final value, not one
        // from the frame before.
        steps.push_back("after at " + std::to_string(static_cast<int>(std::lround(x))));
    };
    auto task = body(t);
    rt().RunFrames(30);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after at 10"}));
    EXPECT_TRUE(t.WaitForCompletion().IsCompleted()); // inert handle: at once
}

TEST_F(TweenTest, DelayedCallRunsAfterItsTime) {
    double at = -1;
    Tweens::DelayedCall(0.5f, [&] { at = Now(); });
    rt().RunFrames(40);
    // The call must come at 0.5 s, though the run lasts 40 frames, about 0.67 s.
    EXPECT_NEAR(at, 0.5, 1e-4);
}

TEST_F(TweenTest, PunchScaleReturnsToItsScale) {
    auto* t = GameObject::Create("btn")->transform();
    t->localScale = {2, 2, 1};
    Tweens::PunchScale(t, {0.2f, 0.2f, 0}, 0.5f, 4);
    rt().RunFrames(4);
    // Four frames in, the punch is on its outward swing. After the full 30 frames the scale must
    // be exactly what it was, so repeated punches leave no drift.
    EXPECT_GT(t->localScale.x, 2);
    rt().RunFrames(26);
    EXPECT_EQ(t->localScale, (Vector3{2, 2, 1}));
}

// Elasticity 0 swings only outward; a shake with elasticity swings both ways and lands home.
TEST_F(TweenTest, PunchElasticityBoundsTheBackSwing) {
    auto* t = GameObject::Create("cell")->transform();
    t->SetLocalPosition({10, 0, 0});
    // With elasticity 0.7 the swing back may reach 0.7 of the punch: 6 * 0.7 = 4.2, so x must not
    // fall below 5.8.
    Tweens::PunchPosition(t, {6, 0, 0}, 0.2f, 30, 0.7f);
    auto* s = GameObject::Create("cell2")->transform();
    Tweens::PunchScale(s, {0.3f, 0.3f, 1}, 0.34f, 1, 0);
    float minX = 10, maxX = 10, minScale = 1;
    // Checks after each frame, since the extremes fall in between. The 30 frames last 0.5 s,
    // longer than both punches, so the final values are the resting ones.
    for (int i = 0; i < 30; ++i) {
        rt().RunFrames(1);
        minX = std::min(minX, t->localPosition().x);
        maxX = std::max(maxX, t->localPosition().x);
        minScale = std::min(minScale, s->localScale.x);
    }
    EXPECT_GT(maxX, 12);
    // Shows that the position really swings past its origin; the lower bound alone would also hold
    // for a purely outward punch.
    EXPECT_LT(minX, 9);
    EXPECT_GE(minX, 10 - 6 * 0.7f - 1e-3f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10);
    EXPECT_GE(minScale, 1 - 1e-5f);
    EXPECT_FLOAT_EQ(s->localScale.x, 1);
}

} // namespace
