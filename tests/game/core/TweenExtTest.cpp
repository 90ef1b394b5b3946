/*
 * Checks the helpers that wait for a tween and the holder that controls a group of them. The
 * fixture gives each test a panel with an alpha to fade, and counts completions and kills so that
 * a test can tell the two endings apart. Waits are tasks that poll the tween, so a test runs
 * frames and then looks at both the task and the tween.
 */
#include "game/core/TweenExt.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/TweenHolder.h"
#include "tests/support/RuntimeFixture.h"

using namespace engine;
using game::TweenExt;
using game::TweenHolder;

namespace {

class TweenExtTest : public testsupport::RuntimeTest {
protected:
    TweenExtTest() {
        go = GameObject::Create("panel");
        group = go->AddComponent<CanvasGroup>();
        group->alpha = 0;
    }
    Tween Fade(float seconds) {
        return Tweens::Fade(group, 1, seconds).OnComplete([this] { ++completes; }).OnKill([this] {
            ++kills;
        });
    }
    GameObject* go;
    CanvasGroup* group;
    int completes = 0, kills = 0;
};

TEST_F(TweenExtTest, WaitEndsAfterTheTweenCompletesAndKillsIt) {
    auto t = Fade(0.5f);
    auto wait = TweenExt::WaitForCompletionAsync(t);
    // Thirty frames cover exactly the half second of the fade.
    rt().RunFrames(30);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(wait.IsCompleted()); // seen at the next poll
    EXPECT_TRUE(t.IsActive());        // auto-kill was turned off for the wait
    rt().RunFrame();
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenExtTest, AlreadyCompleteTweenEndsTheWaitAtOnce) {
    // Without this the tween would be killed on completion, and there would be no finished tween
    // to wait for.
    auto t = Fade(0.1f).SetAutoKill(false);
    rt().RunFrames(10);
    ASSERT_TRUE(t.IsComplete());
    auto wait = TweenExt::WaitForCompletionAsync(t);
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenExtTest, WaitAlsoEndsWhenTheTweenIsKilledOrItsTargetDestroyed) {
    // The kill case runs first because the second case destroys the panel that both fades use.
    for (bool destroy : {false, true}) {
        auto t = Fade(1);
        auto wait = TweenExt::WaitForCompletionAsync(t);
        rt().RunFrames(10);
        if (destroy) {
            Destroy(go);
        } else {
            Tweens::Kill(group); // elsewhere, as the combo bar does
        }
        rt().RunFrames(2);
        EXPECT_TRUE(wait.IsCompleted()) << destroy;
        EXPECT_FALSE(wait.IsFaulted()) << destroy;
        EXPECT_EQ(completes, 0) << destroy;
    }
    EXPECT_EQ(kills, 1); // the kill; a destroyed target ends its tween silently
}

// A dummy changes no value, yet it belongs to its target, so killing the target's tweens cancels
// it and its completion never fires.
TEST_F(TweenExtTest, DummyIsATimerBoundToItsTarget) {
    double at = -1;
    TweenExt::DODummy(group, 0.5f).OnComplete([&] { at = rt().time().time; });
    rt().RunFrames(40);
    EXPECT_NEAR(at, 0.5, 1e-4);

    bool fired = false;
    auto t = TweenExt::DODummy(group, 10).OnComplete([&] { fired = true; });
    EXPECT_TRUE(Tweens::IsTweening(group));
    Tweens::Kill(group);
    EXPECT_FALSE(t.IsActive());
    rt().RunFrames(10);
    EXPECT_FALSE(fired);
}

TEST_F(TweenExtTest, SafeKillWaitsThenKills) {
    auto t = Fade(0.25f);
    auto wait = TweenExt::WaitForCompletionSafeKill(t);
    // These 15 frames are the full 0.25 seconds, and here the wait is over without one more frame.
    rt().RunFrames(15);
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenExtTest, HolderStartsAbsentAndComplete) {
    TweenHolder h;
    EXPECT_TRUE(h.IsComplete());
    h.Kill();
    h.Pause();
    // Asking, killing and pausing leave the list unset; it comes into being with the first
    // AddTween.
    EXPECT_FALSE(h.tweens.has_value());
}

TEST_F(TweenExtTest, HolderDropsTweensThatEndedOrMoved) {
    TweenHolder a, b;
    auto t = Fade(1);
    a.AddTween(t);
    EXPECT_FALSE(a.IsComplete());
    t.Kill(); // elsewhere
    EXPECT_TRUE(a.IsComplete());
    // IsComplete also removes ended tweens from the list, which is why the list is empty after the
    // call above.
    EXPECT_TRUE(a.tweens->empty());

    auto u = Fade(1);
    a.AddTween(u);
    // A tween has one holder at a time. If a kept it, a.Kill() below would end a tween that b now
    // controls.
    b.AddTween(u); // the id moves to b
    EXPECT_TRUE(a.IsComplete());
    EXPECT_TRUE(a.tweens->empty());
    a.Kill();
    EXPECT_TRUE(u.IsActive()); // a no longer holds it
    EXPECT_FALSE(b.IsComplete());
}

TEST_F(TweenExtTest, HolderActsOnEveryHeldTween) {
    TweenHolder h;
    auto fade = Fade(1);
    auto move = Tweens::AnchorPosX(go->transform(), 100, 1);
    h.AddTween(fade);
    h.AddTween(move);
    h.Pause();
    rt().RunFrames(30);
    // Half a second passes while paused and alpha has not moved. The 60 frames after Play then
    // give both tweens their full second.
    EXPECT_EQ(group->alpha, 0);
    h.Play();
    rt().RunFrames(60);
    EXPECT_EQ(go->transform()->anchoredPosition.x, 100);
    EXPECT_TRUE(h.IsComplete());

    h.AddTween(Fade(1));
    // A sequence can be held like a single tween, and killing it must stop the tween inside it as
    // well.
    h.AddTween(Tweens::NewSequence().Append(Tweens::AnchorPosX(go->transform(), 0, 1)));
    h.Kill();
    // After Kill the list stays present but empty, unlike in a holder that was never used.
    EXPECT_TRUE(h.tweens.has_value());
    EXPECT_TRUE(h.tweens->empty());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

} // namespace
