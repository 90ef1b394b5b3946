/*
 * Runs the heartbeat against a test server and records when beats leave and which online or
 * offline events they raise. Run steps the frames and fills the beats list, while a subscription
 * made at construction fills the events list; ClearLog empties both so that a test can count from
 * a chosen moment. The faults set on the server decide whether a beat succeeds, fails or stays
 * open.
 */
#include "game/data/account/NetworkManager.h"

#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/account/AccountComponents.h"
#include "tests/game/data/account/AccountScene.h"

using namespace game;
using testsupport::Fault;
using testsupport::FaultSpec;

namespace {

class NetworkManagerTest : public accounttest::AccountScene {
protected:
    NetworkManagerTest() {
        changed_ =
            GameGlobal::Instance().EventManager().OnNetworkChanged.Subscribe(root, [this](bool online) {
                events.push_back({Now(), online});
            });
    }
    // Runs `seconds` of frames, noting when each heartbeat leaves.
    void Run(double seconds) {
        double until = Now() + seconds;
        while (Now() < until) {
            rt().RunFrame();
            bool sending = NetworkManager::state().sending;
            // A beat is counted when the flag goes from false to true. wasSending_ outlives the
            // call and ClearLog, so a beat still open between two runs is not counted twice.
            if (sending && !wasSending_) beats.push_back(Now());
            wasSending_ = sending;
        }
    }
    void ClearLog() {
        beats.clear();
        events.clear();
    }

    struct Change {
        double at;
        bool online;
    };
    std::vector<double> beats;
    std::vector<Change> events;

private:
    bool wasSending_ = false;
    engine::Subscription changed_;
};

TEST_F(NetworkManagerTest, BeatsEveryThirtySecondsOnlineAndEveryFiveOffline) {
    double start = Now();
    NetworkManager::Start();
    // The beats fall at about 0, 29 and 59 s, so 61 s hold three and the next would come at 89 s.
    Run(61);
    ASSERT_EQ(beats.size(), 3u) << "at start, then every 30 s";
    EXPECT_LT(beats[0] - start, 0.05) << "the first heartbeat leaves on the next frame";
    // The count starts above the offline interval, so the second left over from the first tick counts.
    EXPECT_NEAR(beats[1] - beats[0], 29, 0.1);
    EXPECT_NEAR(beats[2] - beats[1], 30, 0.1);
    ASSERT_EQ(events.size(), 1u) << "one online event, however many successes";
    EXPECT_TRUE(events[0].online);
    EXPECT_TRUE(InitMark::Instance().hasNetwork);
    EXPECT_TRUE(InitMark::Instance().syncLocal);
    EXPECT_EQ(TimeUtil::TimeDiff(), 0) << "a bare pong leaves the server time alone";

    server.SetFault("handshake", FaultSpec(Fault::Http500));
    // This runs half a second past the next beat, due 30 s after the last, so its failure has
    // already switched to the short interval when counting starts.
    Run(30 - (Now() - beats[2]) + 0.5);
    ClearLog();
    Run(15.5);
    ASSERT_EQ(beats.size(), 3u) << "offline, every 5 s";
    ASSERT_EQ(events.size(), 3u) << "every failure is raised, also when already offline";
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(events[i].online);
        if (i) {
            EXPECT_NEAR(beats[i] - beats[i - 1], 5, 0.1);
        }
    }
    EXPECT_FALSE(InitMark::Instance().hasNetwork);

    server.ClearFaults();
    // A beat still open would put its own event in the fresh log, so it has to end first.
    rt().RunUntil([] { return !NetworkManager::state().sending; }, 600);
    ClearLog();
    Run(40);
    ASSERT_EQ(events.size(), 1u) << "one online event on recovery";
    EXPECT_TRUE(events[0].online);
    ASSERT_GE(beats.size(), 2u);
    EXPECT_NEAR(beats[1] - beats[0], 30, 0.1);
}

TEST_F(NetworkManagerTest, TheReplysTimeSetsTheServerClockAndABadOneStillEndsTheBeat) {
    server.SetPingTime(nlohmann::ordered_json(1798770000));
    NetworkManager::Start();
    Run(1);
    EXPECT_NEAR(TimeUtil::ServerTime(), 1798770000, 2);

    int64_t diff = TimeUtil::TimeDiff();
    server.SetPingTime(nlohmann::ordered_json("soon"));
    ClearLog();
    // With beats at about 29 and 59 s from the start, the window from 1 to 61.5 s holds two.
    Run(60.5);
    EXPECT_EQ(beats.size(), 2u) << "a time that is not a number ends the beat, and the beats go on";
    EXPECT_EQ(TimeUtil::TimeDiff(), diff);
    EXPECT_TRUE(InitMark::Instance().hasNetwork);
}

TEST_F(NetworkManagerTest, AHostAnswerDuringAHeartbeatSendsNothingMore) {
    InstallAccountRoutes();
    InitMark::Instance().isSDKInit = true;
    server.SetFault("handshake", FaultSpec(Fault::Hang));
    NetworkManager::Start();
    Run(1);
    ASSERT_EQ(beats.size(), 1u);
    // Both triggers arrive while the hanging beat is open; the count of one request shows that
    // neither starts another.
    NativeCallback::Deliver("NetworkResp", "true");
    NetworkManager::Check();
    Run(0.5);
    EXPECT_EQ(server.Received("handshake").size(), 1u);
    server.Release();
    Run(1);
    NativeCallback::Deliver("NetworkResp", "true");
    Run(0.5);
    EXPECT_EQ(server.Received("handshake").size(), 2u)
        << "once the heartbeat ended, the host's answer sends one";
}

} // namespace
