#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SyncLocal.h"
#include "tests/game/data/DataTestSupport.h"

using namespace game;
using testsupport::Await;
using testsupport::Fault;

namespace {

class EnergyTest : public datatest::ServerTest {
protected:
    EnergyTest() {
        EXPECT_TRUE(Await(ConfigMgr::Instance().Init()));
        me().Init();
        SyncLocal::SetDataChanged(false);
        GameGlobal::Instance().EventManager().OnEnergyChanged.AddListener([this](int add) { events.push_back(add); });
    }
    PlayerData& me() { return PlayerData::Instance(); }
    void SetCap(int cap) { ConfigMgr::Instance().GetOnlineConf()->maxE = cap; }
    void AdvanceClock(int64_t seconds) { rt().virtualWallClock()->Advance(seconds * 1000); }
    int64_t Now() { return TimeUtil::ServerTime(); }
    void Settle() { rt().RunFor(1); }

    std::vector<int> events;
};

struct RegenCase {
    const char* name;
    int energy, cap;
    int64_t elapsed;
    bool member;
    int expectEnergy;
    // lastUEnergyT after the step, as seconds before now; -1: untouched.
    int64_t expectLastAgo;
    std::vector<int> expectEvents;
};

TEST_F(EnergyTest, RegenerationStep) {
    const RegenCase cases[] = {
        {"two points, 100 s carried", 3, 8, 2500, false, 5, 100, {2}},
        {"fills to the cap, clock follows now", 7, 8, 5000, false, 8, 0, {1}},
        {"exactly one interval", 3, 8, 1200, false, 4, 0, {1}},
        {"one second short", 3, 8, 1199, false, 3, 1199, {}},
        {"member interval is 600 s", 3, 8, 1300, true, 5, 100, {2}},
        {"above the cap adds nothing", 10, 8, 99999, false, 10, 0, {}},
        {"a lowered cap takes nothing away", 8, 5, 5000, false, 8, 0, {}},
        {"clock set back before the last step", 3, 8, -7200, false, 3, -7200, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        SetCap(c.cap);
        me().energy = c.energy;
        me().membership = c.member ? Now() + 86400 : 0;
        me().lastUEnergyT = Now() - c.elapsed;
        me().UpdateEnergy();
        EXPECT_EQ(me().energy, c.expectEnergy);
        EXPECT_EQ(Now() - me().lastUEnergyT, c.expectLastAgo);
        EXPECT_EQ(events, c.expectEvents);
    }
}

TEST_F(EnergyTest, FreshPlayerAboveTheCapStartsTheClockAtTheFirstStep) {
    EXPECT_EQ(me().lastUEnergyT, 0);
    me().UpdateEnergy();
    EXPECT_EQ(me().energy, 10);
    EXPECT_EQ(me().lastUEnergyT, Now());
}

TEST_F(EnergyTest, SpendingFromAFullBarRestartsTheClockAndRegenerationBeginsBelowTheCap) {
    me().lastUEnergyT = Now() - 100000;
    for (int held : {10, 9, 8}) {
        SCOPED_TRACE(held);
        ASSERT_EQ(me().energy, held);
        AdvanceClock(5000);
        me().UpdateEnergy();
        EXPECT_EQ(me().energy, held) << "no point above the cap";
        ASSERT_TRUE(me().UseEnergy(1));
        EXPECT_EQ(me().lastUEnergyT, Now()) << "the clock starts at the spend";
    }
    EXPECT_EQ(me().energy, 7);
    AdvanceClock(1199);
    me().UpdateEnergy();
    EXPECT_EQ(me().energy, 7);
    AdvanceClock(1);
    me().UpdateEnergy();
    EXPECT_EQ(me().energy, 8);
    EXPECT_EQ(events, (std::vector<int>{-1, -1, -1, 1}));
    EXPECT_TRUE(SyncLocal::DataChanged());
}

TEST_F(EnergyTest, SpendingIsRefusedWithoutEnoughEnergy) {
    me().energy = 2;
    me().lastUEnergyT = 777;
    EXPECT_FALSE(me().UseEnergy(3));
    EXPECT_EQ(me().energy, 2);
    EXPECT_EQ(me().lastUEnergyT, 777);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(SyncLocal::DataChanged());
    EXPECT_TRUE(me().UseEnergy(2));
    EXPECT_EQ(me().energy, 0);
    EXPECT_EQ(me().lastUEnergyT, 777) << "below the cap the clock runs on";
}

TEST_F(EnergyTest, UnlimitedEnergyStaysUnlimitedWhenSpent) {
    me().energy = 100000;
    EXPECT_FALSE(me().IsEnergyInfinite());
    me().energy = 100001;
    EXPECT_TRUE(me().IsEnergyInfinite());
    EXPECT_TRUE(me().UseEnergy(1));
    EXPECT_TRUE(me().IsEnergyInfinite());
}

// The auto-save steps once a second; an app paused for an hour steps again on resume, and a
// device clock set back and forward again neither loses nor invents points.
TEST_F(EnergyTest, RegenerationAcrossPauseAndAChangedDeviceClock) {
    me().energy = 2;
    me().lastUEnergyT = Now();
    auto step = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            AdvanceClock(1);
            me().UpdateEnergy();
        }
    };
    step(1300);
    EXPECT_EQ(me().energy, 3);
    EXPECT_EQ(Now() - me().lastUEnergyT, 100);

    rt().SetPaused(true);
    AdvanceClock(3600);
    rt().SetPaused(false);
    me().UpdateEnergy();
    EXPECT_EQ(me().energy, 6);
    EXPECT_EQ(Now() - me().lastUEnergyT, 100);

    const int64_t last = me().lastUEnergyT;
    AdvanceClock(-86400);
    step(5);
    EXPECT_EQ(me().energy, 6);
    EXPECT_EQ(me().lastUEnergyT, last);
    AdvanceClock(86400);
    me().UpdateEnergy();
    EXPECT_EQ(me().energy, 6);
    step(1095);
    EXPECT_EQ(me().energy, 7);
}

TEST_F(EnergyTest, MembershipKinds) {
    struct Case {
        const char* name;
        bool forever;
        int64_t untilFromNow;
        bool vip;
    } cases[] = {
        {"none", false, 0, false},      {"ended a second ago", false, -1, false},
        {"ends now", false, 0, false},  {"one second left", false, 1, true},
        {"forever", true, -1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        me().isForeverMember = c.forever;
        me().membership =
            c.untilFromNow == 0 && !c.forever && std::string(c.name) == "none" ? 0 : Now() + c.untilFromNow;
        EXPECT_EQ(me().IsVIP(), c.vip);
        EXPECT_EQ(me().isLifeVIP(), c.forever);
        EXPECT_EQ(me().GetEnergyRecoverT(), c.vip ? 600 : 1200);
    }
}

TEST_F(EnergyTest, AMembershipEndingMidIntervalCountsElapsedTimeAtTheNewInterval) {
    me().energy = 3;
    me().membership = Now() + 100;
    me().lastUEnergyT = Now();
    AdvanceClock(900);
    me().UpdateEnergy();
    EXPECT_EQ(me().energy, 3) << "900 s at 1200 s a point once membership ended";
    AdvanceClock(300);
    me().UpdateEnergy();
    EXPECT_EQ(me().energy, 4);
}

TEST_F(EnergyTest, HintUseIsReportedAndAcknowledged) {
    me().tipCnt = 1;
    engine::LogCapture log;
    EXPECT_TRUE(me().UseTips());
    EXPECT_EQ(me().tipCnt, 0);
    EXPECT_EQ(me().usedServerTipCnt, 1);
    EXPECT_TRUE(log.Contains(" used tips: 1"));
    EXPECT_TRUE(SyncLocal::DataChanged());
    EXPECT_FALSE(me().UseTips()) << "none left";
    EXPECT_FALSE(me().CanUseTips());
    Settle();
    auto sent = server.Received("game/player/useTip");
    ASSERT_EQ(sent.size(), 1u) << "the refused use sends nothing";
    EXPECT_EQ(sent[0].Field("uid"), "0");
    EXPECT_EQ(me().usedServerTipCnt, 0);
    EXPECT_TRUE(log.Contains("send use tip request succeed"));
}

TEST_F(EnergyTest, AFailedHintReportKeepsTheCountForThePush) {
    struct Case {
        Fault fault;
        const char* log;
    } cases[] = {{Fault::Http500, "send use tip request network error"},
                 {Fault::Body, "send use tip request failed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        server.SetFault("game/player/useTip", {c.fault, 0, R"({"errcode":40001,"data":{}})"});
        me().tipCnt = 2;
        me().usedServerTipCnt = 0;
        engine::LogCapture log;
        ASSERT_TRUE(me().UseTips());
        ASSERT_TRUE(me().UseTips());
        SyncLocal::SetDataChanged(false);
        rt().RunFor(c.fault == Fault::Http500 ? 8 : 2);
        EXPECT_EQ(me().usedServerTipCnt, 2);
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_TRUE(SyncLocal::DataChanged()) << "the record push at login carries the count";
    }
}

TEST_F(EnergyTest, OfflineNothingIsSent) {
    InitMark::Instance().hasNetwork = false;
    me().tipCnt = 1;
    EXPECT_TRUE(me().UseTips());
    EXPECT_EQ(me().GetFreeEnergy(3), 3);
    Settle();
    EXPECT_EQ(server.ReceivedCount(), 0u);
    EXPECT_EQ(me().usedServerTipCnt, 1);
    EXPECT_EQ(me().energy, 13);
}

TEST_F(EnergyTest, FreeEnergyIsReportedWithTheAccountIdAndNoEvent) {
    InitMark::Instance().userId = "device-7";
    EXPECT_EQ(me().GetFreeEnergy(2), 2);
    EXPECT_EQ(me().energy, 12);
    EXPECT_TRUE(events.empty());
    Settle();
    auto sent = server.Received("game/player/shareEnergy");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("uid"), "device-7");
    EXPECT_EQ(sent[0].Field("method"), "2");
}

TEST_F(EnergyTest, CountersMarkTheRecordAndRaiseTheirEvents) {
    int tipEvents = 0;
    GameGlobal::Instance().EventManager().OnTipChanged.AddListener([&] { ++tipEvents; });
    me().AddTipCnt(3, false);
    me().AddTipCnt(-1, true);
    EXPECT_EQ(me().tipCnt, 2);
    EXPECT_EQ(tipEvents, 1);
    me().AddEnergy(-20, false);
    me().AddEnergy(4, true);
    EXPECT_EQ(me().energy, -6) << "no bound either way";
    EXPECT_EQ(events, (std::vector<int>{4}));
    EXPECT_TRUE(SyncLocal::DataChanged());
    EXPECT_TRUE(me().HasEnergy(-6));
    EXPECT_FALSE(me().HasEnergy(-5));
}

} // namespace
