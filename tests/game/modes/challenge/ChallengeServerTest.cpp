// The daily challenge model against the fake game server: the start reply fills and saves the
// record and the chips, a second start the same day keeps the start time, the next day brings a
// new board, and the finish report and the reward claim go out once each.

#include "game/modes/challenge/ChallengeData.h"

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/core/TimeUtil.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/PlayerData.h"
#include "game/home/stories/ChipData.h"
#include "tests/game/modes/challenge/ChallengeScene.h"
#include "tests/support/Await.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using game::ChallengeData;

class ChallengeServerTest : public testsupport::RuntimeTest {
protected:
    ChallengeServerTest() {
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::PlayerData::Instance().uid = 4242;
        // 14:00 at the test clock's zone, far from midnight at the server's.
        rt().virtualWallClock()->Set((1798761600 + 6 * 3600) * 1000LL);
        server.SetServerTime(game::TimeUtil::ServerTime());
        server.SetChallengeBoards({challengetest::SmallBoard()});
        server.SetChipInfo(nlohmann::ordered_json{
            {"nextChip", 101}, {"remainingChip", 0}, {"rewardIdiom", {3}}, {"got", {{"102", 1}}}});
    }
    ~ChallengeServerTest() override {
        for (int i = 0; i < 8; ++i)
            server.Release();
    }
    bool Start() {
        auto start = data().Start();
        return testsupport::Await(start);
    }
    void NextDay() {
        rt().virtualWallClock()->Advance(86400 * 1000LL);
        server.SetServerTime(game::TimeUtil::ServerTime());
    }
    ChallengeData& data() { return ChallengeData::Instance(); }

    testsupport::FakeGameServer server;
};

TEST_F(ChallengeServerTest, AStartFillsTheRecordAndASecondStartTheSameDayKeepsItsTime) {
    EXPECT_FALSE(data().HasStarted());
    ASSERT_TRUE(Start());
    EXPECT_TRUE(data().HasStarted());
    EXPECT_FALSE(data().HasFinished());
    const int64_t started = data().StartTime();
    const int task = data().GetTid();
    EXPECT_EQ(started, game::TimeUtil::ServerTime());
    EXPECT_NE(task, 0);
    ASSERT_TRUE(data().GetConfig());
    EXPECT_EQ(data().GetConfig()->id, task);
    EXPECT_EQ(data().GetIdioms(), (std::vector<std::string>{"一心一意", "意气风发"}));
    EXPECT_EQ(server.Received("game/chall/start")[0].Field("uid"), "4242");
    EXPECT_EQ(game::ChipData::Instance().NextChip, 101);
    EXPECT_NE(engine::PlayerPrefs::GetString(ChallengeData::SaveKey, "").find(R"("startT":)" + std::to_string(started)),
              std::string::npos);

    rt().RunFor(30);
    server.SetServerTime(game::TimeUtil::ServerTime());
    ASSERT_TRUE(Start());
    EXPECT_EQ(data().StartTime(), started);
    EXPECT_EQ(data().GetTid(), task);

    // The next day the record counts as not started until a new start brings a new board.
    NextDay();
    EXPECT_FALSE(data().HasStarted());
    ASSERT_TRUE(Start());
    EXPECT_NE(data().GetTid(), task);
    EXPECT_GT(data().StartTime(), started);
}

TEST_F(ChallengeServerTest, TheFinishAndTheClaimAreSentOnceEach) {
    ASSERT_TRUE(Start());
    rt().RunFor(20);
    data().Complete();
    rt().RunFor(1);
    ASSERT_EQ(server.Received("game/chall/finish").size(), 1u);
    const auto report = server.Received("game/chall/finish")[0];
    EXPECT_EQ(report.Field("tid"), std::to_string(data().GetTid()));
    EXPECT_EQ(report.Field("ft"), std::to_string(data().info.finishTime));
    EXPECT_EQ(data().getRewardID(), data().GetTid());
    data().TakeReward();
    rt().RunFor(1);
    EXPECT_EQ(server.Received("game/chall/getReward").size(), 1u);
    EXPECT_TRUE(server.ChallengeRecord()["rewarded"].get<bool>());
    EXPECT_EQ(server.Received("game/chall/finish").size(), 1u);
}

TEST_F(ChallengeServerTest, ARefusedStartChangesNothingHeld) {
    ASSERT_TRUE(Start());
    const std::string saved = engine::PlayerPrefs::GetString(ChallengeData::SaveKey, "");
    const int64_t started = data().StartTime();
    auto bad = challengetest::SmallBoard();
    bad["posy"][2] = -1;
    server.SetChallengeBoards({bad});
    NextDay();
    EXPECT_FALSE(Start());
    EXPECT_EQ(data().StartTime(), started);
    EXPECT_EQ(engine::PlayerPrefs::GetString(ChallengeData::SaveKey, ""), saved);
    server.SetFault("game/chall/start", testsupport::FaultSpec(testsupport::Fault::WrongTypes));
    EXPECT_FALSE(Start());
    EXPECT_EQ(data().StartTime(), started);
}

} // namespace

namespace {

// The boards the stand-alone server hands out are our packaged levels as they stand.
TEST_F(ChallengeServerTest, APackagedLevelIsABoardTheChallengeCanOpen) {
    std::ifstream in(uitest::ProjectRoot() / "Assets/Res/Configs/first.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto table = nlohmann::ordered_json::parse(text.str());
    const auto level = nlohmann::ordered_json::parse(table["120"].get<std::string>());
    server.SetChallengeBoards({level});
    ASSERT_TRUE(Start());
    ASSERT_TRUE(data().GetConfig());
    EXPECT_EQ(data().GetIdioms(), level["idiom"].get<std::vector<std::string>>());
}

} // namespace
