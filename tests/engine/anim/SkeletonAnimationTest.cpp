/*
 * Plays named clips on an animation component and compares the events it raises with exact times.
 * The fixture defines three clips and turns each Start, Complete and End event into a line such as
 * "complete idle @1200", stamped with game time in milliseconds. Tests set or queue clips on track
 * 0, run a counted number of 1/60 s frames and compare the whole list, so order, timing and
 * surplus events are all checked. The rest covers handlers that change or destroy what is playing,
 * clips defined through fields, hidden objects and the drawn mesh.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tests/support/RuntimeFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class SkeletonTest : public testsupport::RuntimeTest {
protected:
    // Clip lengths are in seconds; the 3 given to "page_1" is its own repeat count.
    SkeletonTest() {
        go = GameObject::Create("role");
        anim = go->AddComponent<SkeletonAnimation>();
        anim->AddClip("idle", 1.2f);
        anim->AddClip("jump", 0.5f);
        anim->AddClip("page_1", 0.4f, 3);
        // Builds one listener per event kind. It keeps only the pointer `what`, which is enough
        // because string literals live for the whole program.
        auto record = [this](const char* what) {
            return [this, what](const TrackEntry& e) {
                events.push_back(std::string(what) + " " + e.animation + " @" + Ms());
            };
        };
        anim->state.Start.AddListener(record("start"));
        anim->state.Complete.AddListener(record("complete"));
        anim->state.End.AddListener(record("end"));
    }
    // Milliseconds of game time since `origin`.
    std::string Ms() {
        // Rounds instead of truncating, so a sum of frame steps slightly below 1.2 s still reads
        // 1200.
        return std::to_string(static_cast<int>(std::lround((rt().time().time - origin) * 1000)));
    }

    GameObject* go;
    SkeletonAnimation* anim;
    std::vector<std::string> events;
    double origin = 0;
};

TEST_F(SkeletonTest, LoopRaisesCompleteAtTheEndOfEveryPass) {
    struct Case {
        float timeScale, gameScale;
        bool unscaled;
        std::vector<std::string> expected;
    };
    // At clip speed 2 a 1.2 s pass takes 0.6 s. In the last case the clip ignores the halved game
    // speed and completes twice in 2.4 s, but the stamps are game time and read 600 and 1200.
    const Case cases[] = {
        {1, 1, false, {"complete idle @1200", "complete idle @2400"}},
        {2,
         1,
         false,
         {"complete idle @600", "complete idle @1200", "complete idle @1800", "complete idle @2400"}},
        // Times are game time: at half speed the 2.4 s of frames are 1.2 s of it.
        {1, 0.5f, false, {"complete idle @1200"}},
        {1, 0.5f, true, {"complete idle @600", "complete idle @1200"}},
    };
    for (const auto& c : cases) {
        anim->timeScale = c.timeScale;
        anim->unscaledTime = c.unscaled;
        rt().time().timeScale = c.gameScale;
        origin = rt().time().time;
        anim->SetAnimation(0, "idle", true);
        // Drops the start event just raised, leaving only completions to compare.
        events.clear();
        rt().RunFrames(144); // 2.4 s of frames
        EXPECT_EQ(events, c.expected) << "timeScale " << c.timeScale << " game " << c.gameScale;
        anim->state.ClearTracks();
    }
}

TEST_F(SkeletonTest, OnceHoldsTheLastFrame) {
    anim->SetAnimation(0, "idle", false);
    // 71 frames are 1.183 s, one frame before the clip's end at 1.2 s.
    rt().RunFrames(71);
    EXPECT_EQ(events, (std::vector<std::string>{"start idle @0"}));
    EXPECT_LT(anim->pose(), 1);
    rt().RunFrame();
    EXPECT_EQ(events.back(), "complete idle @1200");
    rt().RunFrames(60);
    EXPECT_EQ(events.size(), 2u); // no End: the clip stays current, on its last frame
    EXPECT_EQ(anim->pose(), 1);
    EXPECT_EQ(anim->currentAnimation(), "idle");
    EXPECT_TRUE(anim->state.GetCurrent(0)->isComplete);
}

TEST_F(SkeletonTest, ClipsOwnRepeatCount) {
    // Play takes the repeat count from the clip: three passes of 0.4 s end at 1.2 s. The run lasts
    // 1.5 s, so a fourth pass would show as a pose near 0.75 instead of 1.
    anim->Play("page_1");
    rt().RunFrames(90);
    EXPECT_EQ(events, (std::vector<std::string>{"start page_1 @0", "complete page_1 @400",
                                                "complete page_1 @800", "complete page_1 @1200"}));
    EXPECT_EQ(anim->pose(), 1);
}

TEST_F(SkeletonTest, QueuedClipsFollowWithTheirDelay) {
    anim->SetAnimation(0, "jump", true);
    // A queued clip lets the looping one end after its current pass, at 500 ms. The 0.25 s delay
    // puts the start at 750, and 1.2 s of clip puts the completion at 1950.
    anim->AddAnimation(0, "idle", false, 0.25f);
    rt().RunFrames(150);
    EXPECT_EQ(events, (std::vector<std::string>{"start jump @0", "complete jump @500", "end jump @500",
                                                "start idle @750", "complete idle @1950"}));
}

TEST_F(SkeletonTest, ReplacingEndsTheOldClip) {
    anim->SetAnimation(0, "idle", true);
    rt().RunFrames(30);
    // Replacing a clip midway raises its End before the new Start, and no Complete for the old
    // one.
    anim->SetAnimation(0, "jump", false);
    rt().RunFrames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"start idle @0", "end idle @500", "start jump @500",
                                                "complete jump @1000"}));
}

TEST_F(SkeletonTest, HandlerMayDestroyTheObjectOrChangeTheClip) {
    // Swaps the clip from inside the event that reports the old one's completion.
    auto extra = anim->state.Complete.AddListener([this](const TrackEntry& e) {
        if (e.animation == "jump") anim->SetAnimation(0, "idle", false);
    });
    anim->SetAnimation(0, "jump", true);
    rt().RunFrames(30);
    EXPECT_EQ(anim->currentAnimation(), "idle");
    anim->state.Complete.RemoveListener(extra);
    // The handle can still be asked about the object after its destruction, when the raw pointer
    // can no longer be used.
    Handle<GameObject> h = go;
    anim->state.Complete.AddListener([this](const TrackEntry&) { Destroy(go); });
    LogCapture log;
    // 80 frames are 1.33 s, enough for the 1.2 s idle clip to complete and its handler to destroy
    // the object.
    rt().RunFrames(80);
    EXPECT_TRUE(h.IsDestroyed());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SkeletonTest, ClipsFromFieldsPlayWhenTheObjectWakes) {
    auto* holder = GameObject::Create("effect");
    // Made inactive first, so the component wakes only once its fields are filled in.
    holder->SetActive(false);
    auto* fx = holder->AddComponent<SkeletonAnimation>();
    fx->animationNames = {"getPower", "idle"};
    fx->animationDurationsMs = {880, 1000};
    fx->animationName = "getPower";
    int completes = 0;
    fx->state.Complete.AddListener([&](const TrackEntry&) { ++completes; });
    holder->SetActive(true);
    EXPECT_EQ(fx->currentAnimation(), "getPower");
    EXPECT_EQ(fx->FindClip("idle")->playTimes, 1); // a missing count is 1
    // 52 frames are 0.867 s, just short of the 0.88 s clip.
    rt().RunFrames(52);
    EXPECT_EQ(completes, 0);
    rt().RunFrame(); // 0.883 s
    EXPECT_EQ(completes, 1);
}

TEST_F(SkeletonTest, UnknownClipChangesNothing) {
    anim->SetAnimation(0, "idle", true);
    LogCapture log;
    EXPECT_EQ(anim->SetAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "dance"));
    EXPECT_EQ(anim->currentAnimation(), "idle");
}

TEST_F(SkeletonTest, HiddenAnimationDoesNotAdvance) {
    anim->SetAnimation(0, "jump", false);
    rt().RunFrames(15);
    go->SetActive(false);
    rt().RunFrames(60);
    go->SetActive(true);
    // 15 and 14 visible frames make 29 of the 30 that the 0.5 s clip needs; the 60 hidden ones do
    // not count.
    rt().RunFrames(14);
    EXPECT_EQ(events.size(), 1u);
    rt().RunFrame();
    // Compares only the first 13 characters, the event and clip name, leaving out the time stamp.
    EXPECT_EQ(events.back().substr(0, 13), "complete jump");
}

TEST_F(SkeletonTest, DrawsItsPose) {
    go->transform()->sizeDelta = {100, 100};
    anim->SetAnimation(0, "jump", false);
    rt().RunFrames(15); // half-way
    const auto& mesh = anim->GetMesh();
    // Two quads of four vertices; the marker is the second and starts at index 4.
    ASSERT_EQ(mesh.currentVertCount(), 8);
    // The marker's left edge is half-way along its track across the top.
    EXPECT_NEAR(mesh.vertices()[4].position.x, -50 + 80 * 0.5f, 1e-2);
}

} // namespace
