/*
 * Drives coroutine tasks through the frame loop and checks when they start, resume, finish and
 * fail. A task body runs inside the call that creates it up to its first wait, then goes on only
 * as frames are run, so most tests create a task, run a counted number of frames and look at
 * captured locals. Errors that nobody awaits are looked for in a log capture opened beforehand.
 * Routines started through a component are contrasted with plain tasks, which have no owner
 * object. The last two tests build their own runtime, to control its lifetime or its clock.
 */
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "tests/support/RuntimeFixture.h"

#include <stdexcept>

using namespace engine;

namespace {

class TaskTest : public testsupport::RuntimeTest {};

Task<int> AddLater(int a, int b) {
    co_await NextFrame();
    co_return a + b;
}

// Throws only after a wait, so the exception is raised inside the frame loop and not in the
// caller's own call.
Task<void> Fails() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(TaskTest, StartsAtOnceAndRunsToFirstWait) {
    int steps = 0;
    // A coroutine lambda reads its captures from the closure object, so the closure is kept in a
    // named local that outlives every resume.
    auto body = [&]() -> Task<void> {
        ++steps;
        co_await NextFrame();
        ++steps;
    };
    Task<void> t = body();
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(t.IsCompleted());
    rt().RunFrame();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, AwaitingPassesResultsAndFailures) {
    int sum = 0;
    std::string caught;
    auto outer = [&]() -> Task<void> {
        sum = co_await AddLater(2, 3);
        try {
            co_await Fails();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    LogCapture capture;
    Task<void> t = outer();
    // The two awaited tasks wait one after the other, so a single frame could not finish both.
    rt().RunFrames(3);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(sum, 5);
    EXPECT_EQ(caught, "boom");
    EXPECT_EQ(capture.Count(LogLevel::Error), 0); // an awaited failure is the awaiter's, not the log's
}

TEST_F(TaskTest, ForgottenFailureIsLoggedAndLoopGoesOn) {
    LogCapture capture;
    Fails().Forget();
    rt().RunFrames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    auto* h = GameObject::Create("x");
    // Taken while the object still exists; the coroutine below uses it a frame after the object
    // was destroyed.
    Handle<GameObject> gone = h;
    Destroy(h);
    rt().RunFrame();
    auto touch = [gone]() -> Task<void> {
        co_await NextFrame();
        gone->SetActive(true);
    };
    touch().Forget();
    rt().RunFrame();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "missing object"));
}

TEST_F(TaskTest, DroppedTaskThatFailsStillReachesTheLog) {
    // The task object dies at the brace while its body is still suspended, so the throw comes
    // later with no owner left.
    LogCapture capture;
    { auto t = Fails(); }
    rt().RunFrames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

TEST_F(TaskTest, TimedWaitsOnTheVirtualClock) {
    double realAt = -1, gameAt = -1;
    auto real = [&]() -> Task<void> {
        co_await Delay(100);
        realAt = rt().realtimeSinceStartup();
    };
    auto game = [&]() -> Task<void> {
        co_await WaitSeconds(0.5);
        gameAt = rt().time().time;
    };
    rt().time().timeScale = 0.5f; // game time runs at half speed
    auto a = real();
    auto b = game();
    // 0.5 s of real time is 0.25 s of game time at half speed: the 100 ms real wait is over, the
    // 0.5 s game wait is not.
    rt().RunFor(0.5);
    EXPECT_NEAR(realAt, 0.1, 1.0 / 60 + 1e-6);
    EXPECT_LT(gameAt, 0);
    // 1.1 s real in total makes 0.55 s of game time, just past the wait.
    rt().RunFor(0.6);
    EXPECT_NEAR(gameAt, 0.5, 1.0 / 60);
}

TEST_F(TaskTest, WaitUntilPollsAtItsInterval) {
    int polls = 0;
    bool flag = false;
    auto t = WaitUntil(
        [&] {
            ++polls;
            return flag;
        },
        100);
    EXPECT_EQ(polls, 1);
    rt().RunFor(0.35);
    EXPECT_EQ(polls, 4); // now, 100, 200, 300 ms
    flag = true;
    // 0.45 s in total reaches the poll due at 400 ms, the first to see the flag set.
    rt().RunFor(0.1);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_TRUE(WaitUntil([] { return true; }, 33).IsCompleted());
}

TEST_F(TaskTest, TaskSourceCompletesAwaiters) {
    TaskSource<int> src;
    int got = 0;
    auto wait = [&]() -> Task<void> { got = co_await src.GetTask(); };
    auto t = wait();
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_TRUE(src.SetResult(9));
    EXPECT_FALSE(src.SetResult(10));
    // No frame has run, so SetResult itself resumed the waiter; the refused second result left 9
    // in place.
    EXPECT_EQ(got, 9);
    EXPECT_TRUE(t.IsCompleted());
}

class Host : public Component {};

TEST_F(TaskTest, RoutineStopsWhenItsComponentIsDisabledOrDestroyed) {
    auto* go = GameObject::Create("host");
    auto* host = go->AddComponent<Host>();
    int ticks = 0;
    auto body = [&ticks]() -> Task<void> {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    Routine r = host->StartRoutine(body);
    rt().RunFrames(2);
    // One tick from the start of the routine and one for each of the two frames.
    EXPECT_EQ(ticks, 3);
    go->SetActive(false);
    rt().RunFrames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(r.task().IsCancelled());

    go->SetActive(true);
    int plain = 0;
    Routine r2 = host->StartRoutine([&plain]() -> Task<void> {
        co_await WaitSeconds(1);
        ++plain;
    });
    Destroy(go);
    // Runs well past the one-second wait, so a zero count means the body was stopped and not
    // merely still waiting.
    rt().RunFor(2);
    EXPECT_EQ(plain, 0);
    EXPECT_FALSE(r2.IsRunning());
}

TEST_F(TaskTest, PlainTasksOutliveTheObjectThatStartedThem) {
    auto* go = GameObject::Create("window");
    bool finished = false;
    auto op = [&finished]() -> Task<void> {
        co_await Delay(50);
        finished = true;
    };
    // Called directly and not through StartRoutine, so nothing ties the task to the object.
    auto t = op();
    Destroy(go);
    rt().RunFor(0.1);
    EXPECT_TRUE(finished);
}

TEST_F(TaskTest, StoppedRoutineCapturesStayAlive) {
    // The callable is owned by the routine, so captures by value survive the caller's scope.
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::string seen;
    {
        std::string text = "kept";
        host->StartRoutine([text, &seen]() -> Task<void> {
            co_await NextFrame();
            seen = text;
        });
    }
    rt().RunFrame();
    EXPECT_EQ(seen, "kept");
}

TEST(TaskShutdown, SuspendedFramesAreFreedWithTheRuntime) {
    engine::RuntimeOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "ic-task-shutdown";
    auto forever = []() -> Task<void> { co_await WaitUntil([] { return false; }, 10); };
    {
        Runtime rt(o);
        // Declared after the runtime and so destroyed before it, while its body is still suspended
        // in a poll that never succeeds.
        auto t = forever();
        rt.RunFrames(3);
        EXPECT_GT(rt.scheduler().liveFrames(), 0u);
    } // leak checkers would report frames left behind
    std::filesystem::remove_all(o.dataDir);
}

} // namespace

namespace {

// The launcher waits for the asset layer this way: a short real-time wait must end within a frame
// bound on the real clock, where a frame of the headless loop takes microseconds.
TEST(TaskRealClock, RunUntilGivesRealTimeWaitsTheirTime) {
    // Declared before the runtime so that the folder is removed only after the runtime is gone.
    testsupport::TempDir dir;
    engine::RuntimeOptions o;
    o.virtualTime = false;
    o.dataDir = dir.path();
    Runtime rt(o);
    bool done = false;
    auto wait = [&]() -> Task<void> {
        co_await Delay(50);
        done = true;
    };
    auto t = wait();
    EXPECT_TRUE(rt.RunUntil([&] { return done; }, 30)); // 30 frames: half a second
    EXPECT_FALSE(rt.RunUntil([] { return false; }, 3)); // still answers at its bound
}

} // namespace
