/*
 * Checks the frame updater: its priority events around the component hooks, the queue that carries
 * posted actions to the main thread, and GameUtil's delayed calls. Callbacks write to a log, flag
 * or counter owned by the test, which then compares what ran and in which order. Where time
 * matters, the test itself steps the frames through rt(). Two tests post from a second thread and
 * join it before the last frame, so that every action is queued when that frame drains.
 */
#include "game/core/Updater.h"
#include "engine/GameObject.h"
#include "game/core/GameUtil.h"
#include "tests/support/RuntimeFixture.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace game;

namespace {

class UpdaterTest : public testsupport::RuntimeTest {};

struct Target {
    // Borrowed: the log must outlive every call of Tick or Tock.
    std::vector<std::string>* log;
    void Tick() { log->push_back("tick"); }
    void Tock() { log->push_back("tock"); }
};

TEST_F(UpdaterTest, PriorityOrderAndRemovalByTargetAndMethod) {
    std::vector<std::string> log;
    PriorityEvent ev;
    ev.Invoke(); // never added: nothing happens
    ev.Clear();
    Action zero([&] { log.push_back("p0"); });
    ev.Add(zero, 0);
    ev.Add([&] { log.push_back("p5a"); }, 5);
    ev.Add([&] { log.push_back("p5b"); }, 5);
    ev.Invoke();
    ASSERT_EQ(log.size(), 3u);
    // Higher priorities run first, so p0 comes last although it was added before the others.
    EXPECT_EQ(log[2], "p0");
    // The order between two handlers of equal priority is left open; only their place ahead of p0
    // is checked.
    EXPECT_TRUE(log[0].starts_with("p5") && log[1].starts_with("p5"));

    Target t{&log};
    PriorityEvent byMethod;
    byMethod.Add(Action(&t, &Target::Tick), 1);
    byMethod.Add(Action(&t, &Target::Tick), 3);
    byMethod.Add(Action(&t, &Target::Tock), 2);
    byMethod.Remove(Action(&t, &Target::Tick), 1); // a new Action of the same method matches
    byMethod.Remove(Action(&t, &Target::Tick), 9); // wrong priority: no match
    // Tick at 3 and Tock at 2 are left.
    EXPECT_EQ(byMethod.Count(), 2);
    // Without a priority the match is on target and method alone, so the Tick at 3 goes as well.
    byMethod.Remove(Action(&t, &Target::Tick));
    log.clear();
    byMethod.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"tock"}));
}

TEST_F(UpdaterTest, HandlerAddedDuringInvokeRunsFromTheNextCall) {
    PriorityEvent ev;
    std::vector<std::string> log;
    // Keeps the second Invoke from adding another "high", which would change later calls.
    bool added = false;
    ev.Add([&] {
        log.push_back("low");
        if (!added) {
            added = true;
            ev.Add([&] { log.push_back("high"); }, 10);
        }
    });
    ev.Invoke();
    ev.Invoke();
    // The first call logs only "low"; in the second, priority 10 puts "high" in front of it.
    EXPECT_EQ(log, (std::vector<std::string>{"low", "high", "low"}));
}

class Recorder : public engine::Component {
public:
    std::vector<std::string>* log;
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
};

TEST_F(UpdaterTest, HooksWrapTheFrameAndTheQueueDrainsLast) {
    std::vector<std::string> log;
    auto& up = Updater::Instance();
    auto* r = engine::GameObject::Create("r")->AddComponent<Recorder>();
    r->log = &log;
    up.OnPreUpdate.Add([&] { log.push_back("pre"); });
    up.OnPostUpdate.Add([&] { log.push_back("post"); });
    GameUtil::RunInMainThread([&] {
        log.push_back("a1");
        // Posted while the queue drains and after a2 was queued, so it runs third, still within
        // the same frame.
        GameUtil::RunInMainThread([&] { log.push_back("a3"); });
    });
    GameUtil::RunInMainThread([&] { log.push_back("a2"); });
    rt().RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "update", "late", "post", "a1", "a2", "a3"}));
    EXPECT_EQ(&Updater::Instance(), &up);
}

// A host callback may arrive on its own thread before anything built the updater: posting must
// touch neither the singletons nor the scene from there.
TEST_F(UpdaterTest, ActionsPostedFromAnotherThreadRunOnTheMainThread) {
    // The pass without an updater has to come first, because the singleton built in the second
    // pass would make the HasSingleton check fail.
    for (bool updaterFirst : {false, true}) {
        if (updaterFirst) Updater::Instance();
        std::vector<std::thread::id> ranOn;
        std::thread poster([&] {
            for (int i = 0; i < 100; ++i)
                GameUtil::RunInMainThread([&] { ranOn.push_back(std::this_thread::get_id()); });
        });
        // Joining first means all 100 actions are queued, so one frame can be expected to run them
        // all.
        poster.join();
        EXPECT_EQ(rt().HasSingleton<Updater>(), updaterFirst);
        EXPECT_EQ(engine::GameObject::FindRoot("updater") != nullptr, updaterFirst);
        rt().RunFrame();
        ASSERT_EQ(ranOn.size(), 100u) << updaterFirst;
        for (auto id : ranOn)
            EXPECT_EQ(id, std::this_thread::get_id());
    }
}

// Posting while the main thread drains: every action runs once, none is lost.
TEST_F(UpdaterTest, PostingDuringFramesLosesNoAction) {
    Updater::Instance();
    std::atomic<int> ran = 0;
    std::atomic<bool> posting = true;
    std::thread poster([&] {
        for (int i = 0; i < 2000; ++i)
            GameUtil::RunInMainThread([&] { ++ran; });
        posting = false;
    });
    // Frames keep draining while the other thread posts, so that the two overlap.
    while (posting)
        rt().RunFrame();
    poster.join();
    // Picks up actions posted after the loop's last drain.
    rt().RunFrame();
    EXPECT_EQ(ran.load(), 2000);
}

TEST_F(UpdaterTest, DelayedAndNextFrameRuns) {
    int now = 0;
    // A delay of zero or less runs the action before the call returns, so the handle is not valid:
    // there is nothing left to cancel.
    EXPECT_FALSE(GameUtil::RunDelay(0, [&] { ++now; }).IsValid());
    GameUtil::RunDelay(-1, [&] { ++now; });
    GameUtil::RunNextFrame(0, [&] { ++now; });
    EXPECT_EQ(now, 3);

    int frameRan = -1;
    GameUtil::RunNextFrame(2, [&] { frameRan = rt().time().frameCount; });
    int start = rt().time().frameCount;
    rt().RunFrames(3);
    // Counted from the frame of the call: asked for in frame N, the action runs in frame N + 2.
    EXPECT_EQ(frameRan, start + 2);

    bool delayed = false;
    GameUtil::RunDelay(0.5f, [&] { delayed = true; });
    // 0.45 s stays short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes
    // it.
    rt().RunFor(0.45);
    EXPECT_FALSE(delayed);
    rt().RunFor(0.1);
    EXPECT_TRUE(delayed);

    bool cancelled = false;
    auto run = GameUtil::RunDelayIgnoreTimeScale(0.2f, [&] { cancelled = true; });
    GameUtil::CancelRunDelay(run);
    rt().RunFor(0.5);
    EXPECT_FALSE(cancelled);
}

TEST_F(UpdaterTest, TargetedDelayStopsWithItsTarget) {
    auto* target = engine::GameObject::Create("finish")->AddComponent<Recorder>();
    std::vector<std::string> log;
    // Recorder's log pointer has no default, so it is set before a frame can call Update.
    target->log = &log;
    bool ran = false;
    GameUtil::RunDelay(target, 0.3f, [&] { ran = true; });
    // The target goes before the 0.3 s are over, which must drop the action; the full second run
    // next leaves ample time for it to fire otherwise.
    engine::Destroy(target->gameObject());
    rt().RunFor(1);
    EXPECT_FALSE(ran);
}

} // namespace
