/*
 * Steps a particle system frame by frame and checks its counts and its playing, emitting, paused
 * and stopped states. At 60 frames a second, the expected numbers follow from duration, lifetime
 * and emission rate. Each test takes an emptied system from the fixture, sets the fields it cares
 * about and calls Play, which acts on child systems too.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/GameObject.h"
#include "tests/support/RuntimeFixture.h"

using namespace engine;

namespace {

class ParticleTest : public testsupport::RuntimeTest {
protected:
    // Returns a stopped system with no particles, so that births are counted from the test's own
    // Play call.
    ParticleSystem* MakeSystem(GameObject* parent = nullptr) {
        auto* go = GameObject::Create("fx", parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear); // it played on waking
        return ps;
    }
};

TEST_F(ParticleTest, OneShotPlaysForDurationPlusLifetime) {
    struct Case {
        float duration, lifetime, rate;
        int emittingFrames, playingFrames;
    };
    // Frames are seconds times 60: the first case emits for 1 s (60) and plays for 1.5 s (90). The
    // third emits nothing, yet still plays for 2.25 s (135).
    const Case cases[] = {{1, 0.5f, 10, 60, 90}, {0.5f, 1, 30, 30, 90}, {2, 0.25f, 0, 120, 135}};
    for (const auto& c : cases) {
        auto* ps = MakeSystem();
        ps->loop = false;
        ps->duration = c.duration;
        ps->startLifetime = c.lifetime;
        ps->emissionRate = c.rate;
        ps->Play();
        int frames = 0, emitting = -1;
        // The frame cap ends the loop if the system never stops.
        while (ps->isPlaying() && frames < 1000) {
            rt().RunFrame();
            ++frames;
            if (emitting < 0 && !ps->isEmitting()) emitting = frames;
        }
        EXPECT_EQ(emitting, c.emittingFrames) << c.duration << "/" << c.lifetime;
        EXPECT_EQ(frames, c.playingFrames) << c.duration << "/" << c.lifetime;
        EXPECT_TRUE(ps->isStopped());
        EXPECT_EQ(ps->particleCount(), 0);
    }
}

TEST_F(ParticleTest, EmitsOnItsSchedule) {
    auto* ps = MakeSystem();
    ps->emissionRate = 10;
    ps->startLifetime = 1;
    ps->Play();
    rt().RunFrames(30); // births at 0, 0.1 … 0.5
    EXPECT_EQ(ps->particleCount(), 6);
    rt().RunFrames(60); // steady state: one lifetime's worth
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4); // a looping cycle of 1 s
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinish) {
    auto* ps = MakeSystem();
    ps->startLifetime = 0.5f;
    ps->Play();
    rt().RunFrames(60);
    // Plain Stop ends emission only. Until the last particle dies the system is neither playing
    // nor stopped.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 5);
    // 29 frames are 0.483 s, one frame short of the last particle's 0.5 s lifetime.
    rt().RunFrames(29);
    EXPECT_FALSE(ps->isStopped());
    rt().RunFrame(); // the last one, born at 1.0 s, dies at 1.5 s
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    rt().RunFrames(10);
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, ChildrenFollowAndPauseHolds) {
    auto* root = MakeSystem();
    auto* child = MakeSystem(root->gameObject());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    rt().RunFrames(30);
    root->Pause();
    // At 0.5 s the child is still filling up, so its count would change over the next 60 frames if
    // the pause did not reach it.
    int count = child->particleCount();
    rt().RunFrames(60);
    EXPECT_EQ(child->particleCount(), count);
    EXPECT_TRUE(child->isPaused());
    root->Play(); // resumes
    rt().RunFrames(1);
    EXPECT_TRUE(child->isPlaying());
    root->Clear(false);
    EXPECT_EQ(root->particleCount(), 0);
    EXPECT_GT(child->particleCount(), 0);
    // Starts over and steps 0.25 s without running a frame: births at 0, 0.1 and 0.2 s give the
    // child three particles.
    root->Simulate(0.25f, true, true);
    EXPECT_EQ(child->particleCount(), 3);
}

TEST_F(ParticleTest, HidingResetsAndShowingPlaysOnAwake) {
    auto* ps = MakeSystem();
    // Play still works by hand with this off; only the start on being shown is suppressed.
    ps->playOnAwake = false;
    ps->Play();
    rt().RunFrames(10);
    ps->gameObject()->SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    ps->gameObject()->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    ps->playOnAwake = true;
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, RendererDrawsAQuadPerParticle) {
    auto* ps = MakeSystem();
    auto* r = ps->gameObject()->AddComponent<ParticleSystemRenderer>();
    ps->Play();
    rt().RunFrames(30);
    // Four vertices for each quad. After the clear below, the mesh must be empty although no frame
    // has run in between.
    EXPECT_EQ(r->GetMesh().currentVertCount(), 4 * ps->particleCount());
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(r->GetMesh().currentVertCount(), 0);
}

} // namespace
