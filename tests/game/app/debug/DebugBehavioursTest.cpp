// The checks run by hand and the frame-rate counter.

#ifdef IC_DEVELOPER_BUILD

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/app/debug/ShowFPS.h"
#include "game/app/debug/TestGame.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace {

class DebugBehavioursTest : public testsupport::RuntimeTest {};

TEST_F(DebugBehavioursTest, TheAdvertisementRateGrowsEveryThirdLevel) {
    const std::pair<int, float> cases[] = {{1, 0.f}, {2, 0.f}, {3, 0.3f}, {5, 0.3f}, {6, 0.51f}, {9, 0.657f}};
    for (auto [level, rate] : cases) {
        SCOPED_TRACE(level);
        game::TestGame t;
        t.level = level;
        t.TestAdvertisementRate();
        EXPECT_NEAR(t.adRate, rate, 1e-4);
    }
}

TEST_F(DebugBehavioursTest, TheFrameRateIsCountedOverEachIntervalAndTheCounterRemovesItself) {
    game::ShowFPS fps;
    for (int k = 1; k <= 25; ++k)
        fps.CountFrame(0.02 * k);
    EXPECT_EQ(fps.currFPS, 0.f); // half a second not passed yet
    fps.CountFrame(0.52);
    EXPECT_NEAR(fps.currFPS, 50.f, 1e-3);
    EXPECT_EQ(fps.frames, 0);
    EXPECT_EQ(fps.Label().rfind("FPS: 50.00,screen:", 0), 0u) << fps.Label();

    engine::GameObject* go = engine::GameObject::Create("Fps");
    go->AddComponent<game::ShowFPS>();
    rt().RunFrames(2);
    EXPECT_EQ(go->GetComponent<game::ShowFPS>(), nullptr);
}

} // namespace

#endif
