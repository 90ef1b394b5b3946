// The daily challenge model's rules: the open hours and the entry states over a day change, the
// reward minute, the local save and the board a challenge can be played on.

#include "game/modes/challenge/ChallengeData.h"
#include "game/modes/challenge/ChallengeLayer.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/core/JsonRecord.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/ModeHooks.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::ChallengeData;
using State = game::ChallengeLayer::ChallengeState;

// Seconds of a local time (the test clock's zone, UTC+8) on 2027-01-01 plus `day` days.
int64_t Local(int day, int hour, int minute = 0, int second = 0) {
    constexpr int64_t kNewYearLocal = 1798761600 - 8 * 3600;
    return kNewYearLocal + day * 86400 + hour * 3600 + minute * 60 + second;
}

game::ConfFirst Board() {
    game::ConfFirst c;
    // 一心一意 across row 5, 意气风发 down from its last cell.
    c.word = {"一", "心", "一", "意", "气", "风", "发"};
    c.posx = {2, 3, 4, 5, 5, 5, 5};
    c.posy = {5, 5, 5, 5, 4, 3, 2};
    c.idiom = {"一心一意", "意气风发"};
    c.id = 900;
    return c;
}

class ChallengeDataTest : public testsupport::RuntimeTest {
protected:
    ChallengeDataTest() {
        ChallengeData::InstallHooks();
        sink_ = engine::Logger::Get().AddSink([this](const engine::LogMessage& m) { log.push_back(m.text); });
    }
    ~ChallengeDataTest() override { engine::Logger::Get().RemoveSink(sink_); }

    void At(int64_t seconds) {
        rt().virtualWallClock()->Set(seconds * 1000);
        game::TimeUtil::SetTimeDiff(0);
    }
    ChallengeData& data() { return ChallengeData::Instance(); }

    std::vector<std::string> log;

private:
    int sink_ = 0;
};

TEST_F(ChallengeDataTest, TheEntryStateFollowsTheSwitchTheHoursAndTheDayOfTheRecord) {
    struct Case {
        const char* what;
        bool open;
        int startHour, endHour;
        int64_t now, startT, finishT;
        State state;
    } cases[] = {
        {"switched off, whatever the hour", false, 6, 24, Local(0, 12), 0, 0, State::NotOpen},
        {"05:59, before the hours", true, 6, 24, Local(0, 5, 59, 59), 0, 0, State::NotOpen},
        {"06:00, open", true, 6, 24, Local(0, 6), 0, 0, State::NotStart},
        {"23:59, open until midnight", true, 6, 24, Local(0, 23, 59, 59), 0, 0, State::NotStart},
        {"20:00, past hours the server set", true, 8, 20, Local(0, 20), 0, 0, State::NotOpen},
        {"started today", true, 6, 24, Local(0, 12), Local(0, 9), 0, State::Started},
        {"finish time equal to the start: not finished", true, 6, 24, Local(0, 12), Local(0, 9), Local(0, 9),
         State::Started},
        {"finished today", true, 6, 24, Local(0, 12), Local(0, 9), Local(0, 9, 1), State::Finished},
        {"started yesterday: a new day, not started", true, 6, 24, Local(1, 12), Local(0, 9), 0, State::NotStart},
        {"finished yesterday at 23:59: not started today", true, 6, 24, Local(1, 0, 30), Local(0, 23, 58),
         Local(0, 23, 59), State::NotOpen},
        {"finished yesterday, today's hours open", true, 0, 24, Local(1, 0, 30), Local(0, 23, 58), Local(0, 23, 59),
         State::NotStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        At(c.now);
        game::ModeHooks::Instance().challengeConfigOpen(c.open);
        game::ModeHooks::Instance().challengeConfigOpenHour(c.startHour, c.endHour);
        data().info.startTime = c.startT;
        data().info.finishTime = c.finishT;
        std::string lock;
        EXPECT_EQ(game::ChallengeLayer::Evaluate(&lock), c.state);
        if (!c.open) EXPECT_EQ(lock, game::ChallengeLayer::ClosedText);
        else if (c.state == State::NotOpen)
            EXPECT_EQ(lock, game::ChallengeLayer::OpenHoursText(c.startHour, c.endHour));
    }
    EXPECT_EQ(game::ChallengeLayer::OpenHoursText(6, 24), "开启时间：06:00~24:00");
}

TEST_F(ChallengeDataTest, OnlyABoardSolvedWithinTheMinuteEarnsTheReward) {
    struct Case {
        int64_t used;
        int reward;
    } cases[] = {{1, 77}, {60, 77}, {61, 0}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.used);
        At(Local(0, 12));
        data().info.id = 77;
        data().info.startTime = Local(0, 12) - c.used;
        data().Complete();
        EXPECT_EQ(data().getRewardID(), c.reward);
        EXPECT_EQ(data().GetDuration(), c.used);
    }
    data().TakeReward();
    EXPECT_EQ(data().getRewardID(), 0);
}

TEST_F(ChallengeDataTest, TheRecordSurvivesARestartAndADamagedOneStartsFresh) {
    At(Local(0, 12));
    auto& d = data();
    d.info.config = Board();
    d.info.startTime = Local(0, 9);
    d.info.finishTime = Local(0, 9, 0, 42);
    d.info.rewardId = 5;
    d.info.id = 5;
    d.SaveToLocal();
    const std::string saved = engine::PlayerPrefs::GetString(ChallengeData::SaveKey, "");
    EXPECT_EQ(saved.rfind(R"({"conf":{"word":["一",)", 0), 0u) << saved;
    EXPECT_NE(saved.find(R"("startT":)"), std::string::npos);

    d.info.Init();
    d.ReadFromLocal();
    ASSERT_TRUE(d.info.config);
    EXPECT_EQ(d.GetIdioms(), Board().idiom);
    EXPECT_EQ(d.GetDuration(), 42);
    EXPECT_TRUE(d.HasFinished());

    struct Case {
        const char* what;
        std::string text;
        bool logged;
    } cases[] = {{"empty", "", false}, {"not json", "{conf", true}, {"wrong type", R"({"startT":"soon"})", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        engine::PlayerPrefs::SetString(ChallengeData::SaveKey, c.text);
        d.ReadFromLocal();
        EXPECT_FALSE(d.info.config);
        EXPECT_EQ(d.info.startTime, 0);
        EXPECT_EQ(d.getRewardID(), 0);
        EXPECT_EQ(!log.empty(), c.logged);
    }
}

TEST_F(ChallengeDataTest, OnlyABoardWhoseCellsSpellItsIdiomsCanBePlayed) {
    std::string why;
    EXPECT_TRUE(ChallengeData::IsPlayableBoard(Board(), &why)) << why;
    struct Case {
        const char* what;
        void (*spoil)(game::ConfFirst&);
    } cases[] = {
        {"a column off the board", [](game::ConfFirst& c) { c.posx[0] = 9; }},
        {"lists of other lengths", [](game::ConfFirst& c) { c.posy.pop_back(); }},
        {"two cells on one square", [](game::ConfFirst& c) { c.posx[1] = 2; }},
        {"an idiom the board does not spell", [](game::ConfFirst& c) { c.idiom.push_back("风和日丽"); }},
        {"no idiom", [](game::ConfFirst& c) { c.idiom.clear(); }},
        {"a barrier past the cells", [](game::ConfFirst& c) { c.barrier = {7}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto board = Board();
        c.spoil(board);
        EXPECT_FALSE(ChallengeData::IsPlayableBoard(board));
    }
}

} // namespace
