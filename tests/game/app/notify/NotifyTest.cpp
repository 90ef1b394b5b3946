#include "game/app/notify/LocalNotification.h"
#include "game/app/notify/Notify.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/PlayerData.h"
#include "tests/support/DaylightSavingZone.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

using game::LocalNotification;
using game::Notify;
using game::TimeUtil;

namespace {

// A device five hours west of universal time, whose summer time starts on 2027-03-14 and ends on
// 2027-11-07.
class NotifyTest : public testsupport::RuntimeTest {
protected:
    NotifyTest() {
        auto clock = std::make_unique<testsupport::ZonedTestClock>(0);
        clock_ = clock.get();
        rt().SetWallClock(std::move(clock));
    }

    static int64_t At(int y, int mo, int d, int h, int mi = 0, int s = 0) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        return engine::Runtime::Current().wallClock().FromLocalTime(tm);
    }
    static std::string Local(int64_t t) { return TimeUtil::FormatDateTime(t, "yyyy-MM-dd HH:mm:ss"); }
    void SetNow(int64_t unixSeconds) { clock_->Set(unixSeconds * 1000); }

    Notify* Attach() {
        return engine::GameObject::Create("_notify")->AddComponent<Notify>();
    }

    testsupport::DaylightSavingZone zone_{testsupport::DaylightSavingZone::WestOfUtc};
    testsupport::ZonedTestClock* clock_ = nullptr;
    engine::LogCapture log;
};

TEST_F(NotifyTest, NextDayIsRaisedAtEntryAndOnceAtEachLocalMidnightAcrossSummerTimeChanges) {
    struct Case {
        const char* name;
        int64_t from, to;
        std::vector<std::string> raised;
    };
    const std::vector<Case> cases = {
        {"summer time starts", At(2027, 3, 12, 18), At(2027, 3, 15, 6),
         {"2027-03-12 18:00:00", "2027-03-13 00:00:00", "2027-03-14 00:00:00", "2027-03-15 00:00:00"}},
        {"summer time ends", At(2027, 11, 5, 18), At(2027, 11, 8, 6),
         {"2027-11-05 18:00:00", "2027-11-06 00:00:00", "2027-11-07 00:00:00", "2027-11-08 00:00:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(c.from);
        std::vector<std::string> raised;
        auto sub = game::GameGlobal::Instance().EventManager().OnNextDay.Subscribe(
            nullptr, [&] { raised.push_back(Local(TimeUtil::ServerTime())); });
        auto* notify = Attach();
        // Five minutes a frame: the evening hours, where a midnight counted without the zone's
        // offset lies behind now, are walked through frame by frame.
        for (int64_t t = c.from; t <= c.to; t += 300) {
            SetNow(t);
            rt().RunFrame();
        }
        EXPECT_EQ(raised, c.raised);
        engine::Destroy(notify->gameObject());
        rt().RunFrame();
    }
}

TEST_F(NotifyTest, EnergyFullNoticeCountsFromTheLastRefillStep) {
    struct Case {
        int energy;
        int64_t refillAgo;
        std::optional<int64_t> firesIn;
    };
    // The cap is 8 without an online configuration.
    const Case cases[] = {
        {8, 0, std::nullopt},  {9, 0, std::nullopt}, {7, 1190, std::nullopt}, {7, 1170, std::nullopt},
        {7, 1169, 31},         {7, 0, 1200},         {6, 0, 2400},            {0, 600, 600 + 7 * 1200},
    };
    const int64_t now = At(2027, 6, 1, 10);
    SetNow(now);
    auto* notify = Attach();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "energy " << c.energy << ", refilled " << c.refillAgo << " s ago");
        auto& me = game::PlayerData::Instance();
        me.energy = c.energy;
        me.lastUEnergyT = now - c.refillAgo;
        log.Clear();
        notify->NotifyEnergy();
        if (!c.firesIn) {
            EXPECT_FALSE(log.Contains("local notification 1 "));
            continue;
        }
        EXPECT_TRUE(log.Contains("local notification 1 for " + Local(now + *c.firesIn)));
        EXPECT_TRUE(log.Contains("\"体力满了\" \"您的体力已满，快来答成语吧！\""));
    }
}

TEST_F(NotifyTest, GoingToTheBackgroundSchedulesTheStudyRemindersAtEightInTheEvening) {
    struct Case {
        int64_t pause;
        int firstDay; // of March 2027
    };
    const Case cases[] = {
        {At(2027, 3, 10, 19), 11},
        {At(2027, 3, 10, 19, 59, 59), 11},
        {At(2027, 3, 10, 20), 12},
        {At(2027, 3, 10, 21), 12},
        {At(2027, 3, 10, 0, 30), 11},
    };
    auto& me = game::PlayerData::Instance();
    me.energy = 8;
    Attach();
    for (const auto& c : cases) {
        SCOPED_TRACE(Local(c.pause));
        SetNow(c.pause);
        log.Clear();
        rt().SetPaused(true);
        rt().SetPaused(false);
        std::vector<std::string> scheduled;
        for (const auto& m : log.messages())
            if (m.text.starts_with("local notification")) scheduled.push_back(m.text.substr(0, m.text.find(", posted")));
        std::vector<std::string> expected;
        // Calendar days: the reminders after the change to summer time stay at 20:00.
        for (int d : {1, 3, 7, 15, 30})
            expected.push_back("local notification " + std::to_string(1000 + d) + " for " +
                               Local(At(2027, 3, c.firstDay + d - 1, 20)));
        EXPECT_EQ(scheduled, expected) << "no energy notice with a full bar; nothing else";
        EXPECT_TRUE(log.Contains("\"\" \"一日学一日功，一日不学十日空。快来学成语吧！\""));
    }
}

TEST_F(NotifyTest, NoNotificationWouldBePostedAtNight) {
    struct Case {
        int64_t fire, posted;
    };
    const Case cases[] = {
        {At(2027, 6, 1, 8), At(2027, 6, 1, 8)},
        {At(2027, 6, 1, 22, 59, 59), At(2027, 6, 1, 22, 59, 59)},
        {At(2027, 6, 1, 23), At(2027, 6, 2, 8)},
        {At(2027, 6, 1, 0), At(2027, 6, 1, 8)},
        {At(2027, 6, 1, 7, 59, 59), At(2027, 6, 1, 8)},
        {At(2027, 3, 13, 23, 30), At(2027, 3, 14, 8)}, // the night summer time starts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Local(c.fire));
        EXPECT_EQ(Local(LocalNotification::AllowedFireTime(c.fire)), Local(c.posted));
    }
}

} // namespace
