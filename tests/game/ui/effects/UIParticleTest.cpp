/*
 * Checks how particle effects are started, timed, stopped and destroyed, both through
 * ParticleManager and directly on the component. The manager keeps live effects in a map by id,
 * and a timer under the same id marks the end of a play. A play has a number of cycles, with 0
 * meaning until stopped, and may have a callback for its natural end. Tests use a fake prefab with
 * a 1.5 s system, so the expected end is cycles times 1.5 s.
 */
#include "game/core/GameUtil.h"
#include "game/core/ParticleManager.h"
#include "game/core/TimerManager.h"
#include "game/ui/effects/UIParticle.h"
#include "tests/game/ui/UiTestScene.h"

#include "engine/anim/AnimationComponents.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/PrefabAsset.h"

#include <gtest/gtest.h>

using namespace engine;
using game::ParticleManager;
using game::UIParticle;

namespace {

constexpr const char* kSparkPath = "Assets/Res/UI/Effect/TestSpark.prefab";

// An effect of one looping system of 1.5 s a cycle, on a child of the effect's object.
std::string SparkWindow(const std::string& particleFields = "") {
    return R"({"name": "TestSpark", "components": [)" + particleFields + R"(],
      "children": [{"name": "Spark", "components": [
        {"type": "ParticleSystem", "fields": {"duration": 1.5, "loop": true, "emissionRate": 20}},
        {"type": "ParticleSystemRenderer"}]}]})";
}

class UIParticleTest : public uitest::UiTestScene {
protected:
    // The types named in the prefab's JSON and the timer manager must be ready before an effect is
    // loaded and played.
    UIParticleTest() {
        engine::RegisterAnimationComponents();
        game::TimerManager::Initialize();
        assets().AddWindow(kSparkPath, SparkWindow());
    }
    // Null when the manager doesn't know the id. A stopped effect is still found, so a result here
    // doesn't mean it is playing.
    static UIParticle* Live(const std::string& id) {
        auto& map = ParticleManager::particleMap();
        auto it = map.find(id);
        return it == map.end() ? nullptr : static_cast<UIParticle*>(it->second.Get());
    }
    // Uses at(), so an effect that collected no systems throws instead of reading out of range.
    static ParticleSystem* System(UIParticle* p) { return p->particleSystems.at(0).Get(); }
};

TEST_F(UIParticleTest, ARegisteredEffectPlaysItsCyclesThenClearsItselfAndCallsBack) {
    // Two cycles, with auto-clear on. Play then needs just the id, because the path and these
    // settings come from the registration.
    ParticleManager::Registry("spark", kSparkPath, 2, true);
    int done = 0;
    ParticleManager::Play("spark", gameUI(), [&] { ++done; });
    // Loading is asynchronous, so the effect appears in the map some frames after Play.
    rt().RunFrames(3);
    UIParticle* spark = Live("spark");
    ASSERT_NE(spark, nullptr);
    Handle<UIParticle> handle(spark);
    EXPECT_EQ(spark->Id, "spark");
    EXPECT_EQ(spark->PlayingState, 1);
    EXPECT_EQ(spark->gameObject()->layer, game::GameUtil::NameToLayer("Particle"));
    EXPECT_TRUE(System(spark)->isPlaying());
    EXPECT_FLOAT_EQ(spark->Duration(), 1.5f);
    // Just under the 3 s that two cycles take, so nothing may have ended yet.
    rt().RunFor(2.8);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(handle);
    rt().RunFor(0.3); // two cycles of 1.5 s, and the frame the end waits for
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(ParticleManager::particleMap().empty());
    EXPECT_EQ(game::TimerManager::Get("spark"), nullptr);
    // Another full play's length, to show that the callback doesn't come a second time.
    rt().RunFor(3);
    EXPECT_EQ(done, 1);
}

// Stopping and clearing are separate: Stop silences the effect, drops its timer and keeps the
// object for reuse, while ClearAll destroys it and empties the map.
TEST_F(UIParticleTest, AnEndlessEffectStopsReplaysAndIsDestroyedThroughTheManager) {
    int done = 0;
    ParticleManager::Play("glow", kSparkPath, gameUI(), [&] { ++done; }, 0, false);
    rt().RunFrames(3);
    UIParticle* glow = Live("glow");
    ASSERT_NE(glow, nullptr);
    Handle<UIParticle> handle(glow);
    rt().RunFor(10);
    EXPECT_EQ(done, 0); // 0 cycles: until stopped
    EXPECT_NE(game::TimerManager::Get("glow"), nullptr);

    ParticleManager::Stop("glow");
    EXPECT_EQ(glow->PlayingState, 0);
    EXPECT_FALSE(System(glow)->isPlaying());
    EXPECT_FALSE(System(glow)->gameObject()->activeSelf());
    EXPECT_EQ(game::TimerManager::Get("glow"), nullptr);
    EXPECT_EQ(Live("glow"), glow); // stopped, still known

    // The load count is taken before the replay; if it stays the same, the stopped object was
    // reused and not loaded again.
    int loads = assets().loads(kSparkPath);
    ParticleManager::Play("glow", kSparkPath, gameUI(), {}, 1, false);
    rt().RunFrame();
    EXPECT_EQ(assets().loads(kSparkPath), loads); // the same object plays again
    EXPECT_TRUE(System(glow)->isPlaying());
    // One cycle is 1.5 s. With auto-clear off, the effect ends in the stopped state and its object
    // survives.
    rt().RunFor(1.6);
    EXPECT_EQ(glow->PlayingState, 0); // one cycle, then stopped (no auto-clear)
    EXPECT_TRUE(handle);

    ParticleManager::ClearAll();
    rt().RunFrame();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(ParticleManager::particleMap().empty());
}

TEST_F(UIParticleTest, HidingAnEffectStopsItAndShowingAnAutoPlayEffectPlaysItAgain) {
    assets().AddWindow("Assets/Res/UI/Effect/AutoSpark.prefab",
                       SparkWindow(R"({"type": "UIParticle", "fields": {"AutoPlay": true, "LoopCount": 1}})"));
    auto prefab = LoadAsset<PrefabAsset>("Assets/Res/UI/Effect/AutoSpark.prefab");
    ASSERT_TRUE(prefab);
    GameObject* go = Instantiate(*prefab, gameUI());
    rt().RunFrame();
    auto* spark = go->GetComponent<UIParticle>();
    // The name comes from the root object in the JSON, not from the asset path, plus the suffix
    // added to an instance.
    EXPECT_EQ(spark->Id, "TestSpark(Clone)"); // the object's name when none is given
    EXPECT_TRUE(System(spark)->isPlaying());

    int done = 0;
    spark->Play(2, [&] { ++done; });
    go->SetActive(false); // hidden while playing: stopped, its clock gone, no callback unseen
    EXPECT_EQ(game::TimerManager::Get(spark->Id), nullptr);
    // Longer than the 3 s of two cycles, so a timer that had survived the hide would have fired by
    // now.
    rt().RunFor(4);
    EXPECT_EQ(done, 0);

    go->SetActive(true); // auto-play: from the start, with the stored cycles and callback
    EXPECT_TRUE(System(spark)->isPlaying());
    // A play started by showing the object is marked -1, while one started through Play is marked
    // 1; 0 means stopped.
    EXPECT_EQ(spark->PlayingState, -1);
    // The two cycles count again from the moment of showing, 3 s in full, not from where the hide
    // interrupted them.
    rt().RunFor(3.1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(System(spark)->gameObject()->activeSelf());

    // Without auto-play, an effect never asked to play stays stopped when shown.
    assets().AddWindow("Assets/Res/UI/Effect/QuietSpark.prefab", SparkWindow(R"({"type": "UIParticle"})"));
    GameObject* quiet = Instantiate(*LoadAsset<PrefabAsset>("Assets/Res/UI/Effect/QuietSpark.prefab"), gameUI());
    rt().RunFrame();
    quiet->SetActive(false);
    quiet->SetActive(true);
    EXPECT_FALSE(System(quiet->GetComponent<UIParticle>())->isPlaying());
}

TEST_F(UIParticleTest, NarrowScreensScaleTheSystemsDown) {
    // Set before the effect is created: 500 / 1000 gives an aspect ratio of 0.5, below the
    // reference of 0.5625.
    Screen::Get().width = 500;
    Screen::Get().height = 1000;
    ParticleManager::Play("narrow", kSparkPath, gameUI(), {}, 0, false);
    rt().RunFrames(3);
    UIParticle* p = Live("narrow");
    ASSERT_NE(p, nullptr);
    p->SetScaleFactor(2);
    // The requested factor shrinks by the ratio of the two aspects: 2 * 0.5 / 0.5625 is about
    // 1.78. The comparison below is exact, so the order of the float operations matters.
    float s = 2 * 0.5f / 0.5625f;
    EXPECT_EQ(System(p)->transform()->localScale, (Vector3{s, s, s}));
}

// Durations are counted in whole milliseconds, so 0.0004 s becomes 0, the same as an effect
// without systems. Such a play must still end once and on a later frame, whatever its cycle count,
// while 0 cycles must keep it running.
TEST_F(UIParticleTest, APlayOfNoLengthEndsWithItsFrameUnlessItPlaysUntilStopped) {
    assets().AddWindow("Assets/Res/UI/Effect/Blink.prefab", R"({"name": "Blink", "children": [{"name": "Spark",
        "components": [{"type": "ParticleSystem", "fields": {"duration": 0.0004}}, {"type": "ParticleSystemRenderer"}]}]})");
    struct Case {
        const char* name;
        bool withSystem; // else an effect without systems
        int loops;
        bool ends;
    } cases[] = {
        {"no systems, once", false, 1, true},
        {"no systems, three cycles", false, 3, true},
        {"under a millisecond, once", true, 1, true},
        {"no systems, until stopped", false, 0, false},
        {"under a millisecond, until stopped", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = c.withSystem
                             ? Instantiate(*LoadAsset<PrefabAsset>("Assets/Res/UI/Effect/Blink.prefab"), gameUI())
                             : GameObject::Create("Empty", gameUI());
        auto* effect = go->GetComponent<UIParticle>();
        // Neither the prefab nor the empty object carries the component, so it is added here in
        // both cases.
        if (!effect) effect = go->AddComponent<UIParticle>();
        rt().RunFrame();
        // Confirms the premise of the case: a length that truncates to zero milliseconds.
        ASSERT_EQ(static_cast<int>(effect->Duration() * 1000), 0);
        int ended = 0;
        effect->Play(c.loops, [&] { ++ended; });
        // A caller can therefore finish its own set-up after Play before the callback arrives.
        EXPECT_EQ(ended, 0) << "not from inside Play";
        rt().RunFrame();
        EXPECT_EQ(ended, c.ends ? 1 : 0);
        EXPECT_EQ(effect->PlayingState, c.ends ? 0 : 1);
        rt().RunFor(1);
        EXPECT_EQ(ended, c.ends ? 1 : 0) << "once";
        // For the endless cases this is the first stop, and it must not trigger the callback.
        effect->Stop();
        rt().RunFrame();
        EXPECT_EQ(ended, c.ends ? 1 : 0) << "a stop is no end of play";
        // The callback refers to this pass's counter, so the effect is removed before the next
        // case begins.
        Destroy(go);
        rt().RunFrame();
    }
}

} // namespace
