/*
 * Drives the game's timers through virtual time: clocks kept by TimerManager, single TimerClock
 * objects and the TimerTool stopwatch. A test adds a clock, attaches handlers, runs frames and
 * then checks when the handlers fired and whether the clock has left the manager. Several handlers
 * change the manager while it is stepping its clocks, which must not disturb the step. The saved
 * clocks also depend on PrefsManager and the wall clock, because they have to survive a reset.
 */
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerTool.h"
#include "tests/support/DaylightSavingZone.h"
#include "tests/support/RuntimeFixture.h"

using namespace game;

namespace {

class TimersTest : public testsupport::RuntimeTest {
protected:
    // The UIRoot object is made before the manager is initialized; the fast-frame test, which has
    // its own runtime, keeps the same order.
    TimersTest() {
        engine::GameObject::Create("UIRoot");
        TimerManager::Initialize();
    }
};

TEST_F(TimersTest, ClockReportsAtIntervalAndCompletesOnTime) {
    // Runs for 1.5 seconds and reports every 1000 ms, so the one report heard comes at 1.0 and
    // completion follows at 1.5.
    auto* clock = TimerManager::Add("c", 1.5f, 0, 1, 1000);
    std::vector<double> reports;
    double completedAt = -1;
    clock->OnUpdate.AddListener([&](float) { reports.push_back(rt().time().time); });
    clock->OnComplete.AddListener([&] { completedAt = rt().time().time; });
    rt().RunFor(2.5);
    ASSERT_EQ(reports.size(), 1u); // the last report was cleared with the handlers
    EXPECT_NEAR(reports[0], 1.0, 0.02);
    EXPECT_NEAR(completedAt, 1.5, 0.02);
    EXPECT_EQ(TimerManager::ClockCount(), 0u);
}

// Three rounds of 0.5 seconds end at 0.5, 1.0 and 1.5. At 1.45 two are over, and at 1.65 the third
// has ended and completion has fired once for the whole clock.
TEST_F(TimersTest, RepeatingClockCompletesEachRoundThenLeaves) {
    auto* clock = TimerManager::Add(7, 0.5f, 0, 3, 1000);
    int rounds = 0, done = 0;
    clock->OnCompleteOnce.AddListener([&] { ++rounds; });
    clock->OnComplete.AddListener([&] { ++done; });
    rt().RunFor(1.45);
    EXPECT_EQ(rounds, 2);
    rt().RunFor(0.2);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(TimerManager::Get(7), nullptr);
}

// A clock of zero length is still counted right after Add and is swept out by the next frame,
// without needing a Remove.
TEST_F(TimersTest, ClockThatNeverStartedLeavesAtTheEndOfTheFrame) {
    TimerManager::Add("idle", 0, 0, 1, 1000);
    EXPECT_EQ(TimerManager::ClockCount(), 1u);
    rt().RunFrame();
    EXPECT_EQ(TimerManager::ClockCount(), 0u);
}

TEST(TimersFastFrames, FramesShorterThanAMillisecondStillAddUp) {
    testsupport::TempDir dir;
    engine::RuntimeOptions o;
    o.dataDir = dir.path();
    // A frame lasts 0.4 ms. Rounding each step down to whole milliseconds would add 0 every time
    // and the clock would never end. After 24 frames 9.6 of the 10 ms have passed, after 26 frames
    // 10.4.
    o.frameStep = 0.0004; // 2500 frames a second
    engine::Runtime rt(o);
    engine::GameObject::Create("UIRoot");
    TimerManager::Initialize();
    bool done = false;
    TimerManager::Add("fast", 0.01f, 0, 1, 1000)->OnComplete.AddListener([&] { done = true; });
    rt.RunFrames(24); // 9.6 ms
    EXPECT_FALSE(done);
    rt.RunFrames(2);
    EXPECT_TRUE(done);
}

TEST_F(TimersTest, PauseMovesClocksForward) {
    auto* clock = TimerManager::Add("p", 30, 0, 1, 1000);
    rt().RunFrame();
    int before = clock->LeftTime();
    rt().SetPaused(true);
    // Moves the wall clock by 10 seconds with no frames run, so the lost time can come only from
    // the resume handling.
    rt().virtualWallClock()->Advance(10'000);
    engine::LogCapture capture;
    rt().SetPaused(false);
    EXPECT_EQ(before - clock->LeftTime(), 10'000);
    EXPECT_TRUE(capture.Contains("pause second:10"));
}

TEST_F(TimersTest, HandlersMayAddAndRemoveClocksDuringAStep) {
    auto* a = TimerManager::Add("a", 0.1f, 0, 1, 1000);
    TimerManager::Add("b", 5, 0, 1, 1000);
    bool lateRan = false;
    // Fires at about 0.1 seconds and changes the set of clocks in the middle of a step: b goes and
    // c arrives. The new clock is due about 0.1 seconds later, well within the run.
    a->OnComplete.AddListener([&] {
        TimerManager::Remove("b");
        TimerManager::Add("c", 0.1f, 0, 1, 1000)->OnComplete.AddListener([&] { lateRan = true; });
    });
    rt().RunFor(0.5);
    EXPECT_EQ(TimerManager::Get("b"), nullptr);
    EXPECT_TRUE(lateRan);
}

// The UI particle removes its own clock when it stops; the clock must outlive that handler.
TEST_F(TimersTest, HandlersMayRemoveTheirOwnClock) {
    int id = 0;
    int fired = 0;
    // The id is captured by reference because it is assigned after the handler has been built; a
    // copy would still hold 0.
    id = TimerManager::SetTimeOut([&] { ++fired, TimerManager::ClearTimeOut(id); }, 100);
    auto* ticking = TimerManager::Add("tick", 5, 0, 1, 50);
    int ticks = 0;
    ticking->OnUpdate.AddListener([&](float) {
        // Reports come every 50 ms, so the clock removes itself after about 100 ms. The count
        // staying at 2 shows that no report follows the removal.
        if (++ticks == 2) TimerManager::Remove("tick");
    });
    auto* restarted = TimerManager::Add("again", 0.1f, 0, 1, 1000);
    bool secondRan = false;
    // The replacement has the same key as the clock that is just finishing. Cleaning up the old
    // one must not take the new one with it, or secondRan would stay false.
    restarted->OnComplete.AddListener([&] {
        TimerManager::Remove("again");
        TimerManager::Add("again", 0.1f, 0, 1, 1000)->OnComplete.AddListener([&] { secondRan = true; });
    });
    // A restart too short to run reports at once, from inside Add.
    auto* instant = TimerManager::Add("instant", 5, 0, 1, 1000);
    instant->OnUpdate.AddListener([](float) { TimerManager::Remove("instant"); });
    // The handler removes the clock before Add returns, so Add gives null and not a pointer to a
    // removed clock.
    EXPECT_EQ(TimerManager::Add("instant", 0.0001f, 0, 1, 1000), nullptr);
    // Due at 0.3 seconds, after the replacement of "again" has finished at about 0.2, so the reset
    // does not hide the other results.
    auto* resetter = TimerManager::Add("reset", 0.3f, 0, 1, 1000);
    resetter->OnComplete.AddListener([] { TimerManager::Reset(); });
    rt().RunFor(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(TimerManager::ClockCount(), 0u);
}

TEST_F(TimersTest, SetTimeOutRefusesNoTime) {
    engine::LogCapture capture;
    // Half a millisecond is refused like zero and negative times, because it is less than one
    // whole millisecond.
    for (float ms : {0.f, -5.f, 0.5f})
        EXPECT_EQ(TimerManager::SetTimeOut([] {}, ms), -1) << ms;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "TimerManager SetTimeOut time is Zero!"));
    bool fired = false;
    int id = TimerManager::SetTimeOut([&] { fired = true; }, 100);
    // The three refusals above used up no ids, so the first accepted timeout gets 1.
    EXPECT_EQ(id, 1);
    rt().RunFor(0.2);
    EXPECT_TRUE(fired);
}

// Uses a clock outside the manager. Progress over a zero length would be 0 / 0, so it must be
// given as 0, and the single report comes from inside Start.
TEST_F(TimersTest, ZeroLengthRoundReportsWithoutDividing) {
    TimerClock clock("z", 1000);
    std::vector<float> reports;
    clock.OnUpdate.AddListener([&](float p) { reports.push_back(p); });
    clock.Start(0, 0, 1);
    EXPECT_EQ(reports, (std::vector<float>{0.f}));
    EXPECT_FALSE(clock.IsRunning);
    EXPECT_EQ(clock.Progress(), 0.f);
}

// Hours appear from 3600 seconds on. For example 3725 is 1 hour, 2 minutes and 5 seconds.
TEST_F(TimersTest, LeftTimeStringFormats) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{5, "00:05"}, {65, "01:05"}, {3600, "01:00:00"}, {3725, "01:02:05"}};
    for (auto& c : cases) {
        TimerClock clock("t", 1000);
        clock.Start(c.seconds, 0, 1);
        EXPECT_EQ(clock.LeftTimeString(), c.text);
    }
}

TEST_F(TimersTest, SavedClockComesBackUntilItsEnd) {
    PrefsManager::Initialize(false, std::nullopt);
    TimerManager::AddSave("gift", 100);
    // Reset drops the live clock but keeps the saved end. The next Get builds the clock again with
    // what is left: 100 - 40 = 60 seconds.
    TimerManager::Reset();
    rt().virtualWallClock()->Advance(40'000);
    auto* clock = TimerManager::Get("gift");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->TotalSeconds(), 60);
    TimerManager::Reset();
    rt().virtualWallClock()->Advance(100'000);
    // The saved end has passed by now, so Get finds nothing to restore and also erases the stored
    // key.
    EXPECT_EQ(TimerManager::Get("gift"), nullptr);
    EXPECT_FALSE(PrefsManager::HasKey("ClockEnd_gift"));
}

TEST_F(TimersTest, StopwatchCountsRealTimeAndSkipsPauses) {
    auto* tool = engine::GameObject::Create("combo")->AddComponent<TimerTool>();
    std::vector<int> seconds;
    int completes = 0;
    tool->OnSecondUpdate.AddListener([&](int s) { seconds.push_back(s); });
    tool->OnTimerComplete.AddListener([&] { ++completes; });
    tool->StartTimer(0);
    // A zero duration does not start the stopwatch and must not report a completion either, as
    // completes ends at 1.
    EXPECT_FALSE(tool->isStarted());
    tool->StartTimer(2);
    rt().RunFor(1.0);
    tool->Pause();
    rt().RunFor(5.0);
    tool->Continue();
    // The repeated Continue must change nothing. The counted time is 1.0 + 1.2 = 2.2 seconds,
    // without the 5 paused ones, which gives the reports 0, 1 and 2.
    tool->Continue();
    rt().RunFor(1.2);
    EXPECT_EQ(seconds, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tool->isStarted());
}

// An end time saved before the spring change and read after it still names the same instant.
TEST_F(TimersTest, SavedClockKeepsItsEndAcrossADaylightSavingChange) {
    testsupport::DaylightSavingZone zone;
    const int64_t beforeChangeMs = 1806193800'000; // 2027-03-28 00:30 UTC, 01:30 local winter time
    auto clock = std::make_unique<testsupport::ZonedTestClock>(beforeChangeMs);
    // The runtime takes ownership of the clock below, so this plain pointer is kept to move the
    // time later.
    auto* device = clock.get();
    rt().SetWallClock(std::move(clock));
    PrefsManager::Initialize(false, std::nullopt);
    TimerManager::AddSave("gift", 3 * 3600);
    TimerManager::Reset();
    // Ninety minutes on it is 02:00 UTC but 03:00 local time. Of the 3 hours 90 minutes remain; an
    // end saved as local time would be an hour off.
    device->Set(beforeChangeMs + 90 * 60'000); // summer time now
    auto* back = TimerManager::Get("gift");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->TotalSeconds(), 90 * 60);
}

} // namespace
