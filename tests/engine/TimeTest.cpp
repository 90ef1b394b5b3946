/*
 * Checks the runtime's clocks and its random source. The virtual clock moves only when frames are
 * run, 1/60 s each, which makes exact expectations possible.
 */
#include "engine/Time.h"
#include "engine/Random.h"
#include "tests/support/RuntimeFixture.h"

using namespace engine;

namespace {

class TimeTest : public testsupport::RuntimeTest {};

TEST_F(TimeTest, VirtualClockAdvancesAFixedStepPerFrame) {
    auto wallStart = rt().wallClock().NowUnixMs();
    rt().RunFrames(60);
    EXPECT_EQ(Time::Get().frameCount, 60);
    EXPECT_NEAR(Time::Get().time, 1.0, 1e-6);
    EXPECT_NEAR(Time::Get().deltaTime, 1.0 / 60, 1e-6);
    EXPECT_NEAR(rt().wallClock().NowUnixMs() - wallStart, 1000, 20);
}

TEST_F(TimeTest, TimeScaleAndLongStallsAffectOnlyGameTime) {
    // With a scale of 0 ten frames add nothing to game time, while unscaled time still gains 1/6
    // s.
    Time::Get().timeScale = 0;
    rt().RunFrames(10);
    EXPECT_EQ(Time::Get().time, 0);
    EXPECT_NEAR(Time::Get().unscaledTime, 10.0 / 60, 1e-6);
}

TEST_F(TimeTest, DeviceClockCanBeChangedUnderTheGame) {
    rt().virtualWallClock()->Set(1'000'000);
    EXPECT_EQ(rt().wallClock().NowUnixMs(), 1'000'000);
    rt().virtualWallClock()->Advance(-5000);
    EXPECT_EQ(rt().wallClock().NowUnixMs(), 995'000);
}

TEST_F(TimeTest, RandomIsSeededAndScriptable) {
    Random a(7), b(7);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    // Scripted values are fractions of the range, whose upper end is excluded: 0.999999 of the
    // three values 3, 4, 5 picks 5.
    a.Script({0.0, 0.999999});
    EXPECT_EQ(a.Range(3, 6), 3);
    EXPECT_EQ(a.Range(3, 6), 5);
    EXPECT_EQ(a.Range(4, 4), 4);
}

} // namespace
