/*
 * Checks how server time follows from the device clock and a stored offset, and how instants and
 * durations become text. The offset is device time minus server time in seconds, kept as text
 * under "timeDiff"; setting the server time writes it, and reading the server time subtracts it
 * from the device clock. Dates and day comparisons use the clock's local time, so the zone set
 * before a call decides the result. A virtual clock makes the instants exact; the last test puts
 * the system clock in its place to get a zone whose offset changes.
 */
#include "game/core/TimeUtil.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/DaylightSavingZone.h"
#include "tests/support/RuntimeFixture.h"

#include <limits>

using game::TimeUtil;

namespace {

class TimeUtilTest : public testsupport::RuntimeTest {
protected:
    engine::VirtualWallClock& wall() { return *rt().virtualWallClock(); }
    // 2027-01-01 00:00:00 UTC, the virtual clock's start.
    static constexpr int64_t Start = 1798761600;
};

TEST_F(TimeUtilTest, ServerTimeIsDeviceTimeLessTheStoredOffset) {
    EXPECT_EQ(TimeUtil::ClientTime(), Start);
    EXPECT_EQ(TimeUtil::ServerTime(), Start) << "a first run has no offset";
    engine::PlayerPrefs::SetString("timeDiff", "100");
    EXPECT_EQ(TimeUtil::ServerTime(), Start - 100) << "an earlier run's offset holds before any contact";
    // A text that is not wholly a number, or is too large for 64 bits, counts as no offset.
    for (const char* bad : {"abc", "", "12x", "99999999999999999999"}) {
        engine::PlayerPrefs::SetString("timeDiff", bad);
        EXPECT_EQ(TimeUtil::TimeDiff(), 0) << bad;
    }
}

TEST_F(TimeUtilTest, TimesOutsideTheSaneWindowAreRefusedWithoutOverflow) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    // Gives a known offset of 60 s that the refused values must leave in place.
    TimeUtil::SetServerTime(Start - 60);
    for (int64_t bad : {kMin, kMax, int64_t{-1}, TimeUtil::kLatestTime + 1}) {
        SCOPED_TRACE(bad);
        TimeUtil::SetServerTime(bad); // a handshake's "time"
        EXPECT_EQ(TimeUtil::ServerTime(), Start - 60) << "the last sound server time holds";
        engine::PlayerPrefs::SetString("timeDiff", std::to_string(bad));
        // The same number is judged differently as an offset: -1 is no valid server time, but a
        // difference of one second is fine.
        EXPECT_EQ(TimeUtil::TimeDiff(), bad == -1 ? -1 : 0);
        // Puts the 60 s back, as the next round again expects Start - 60.
        engine::PlayerPrefs::SetString("timeDiff", "60");
    }
    for (int64_t instant : {kMin, kMax}) {
        // A calendar of any instant at all, in the zone's offset, without overflow.
        auto local = TimeUtil::ToDateTime(instant);
        EXPECT_GE(local.month, 1);
        EXPECT_FALSE(TimeUtil::FormatDateTime(instant, "yyyy-MM-dd").empty());
    }
}

TEST_F(TimeUtilTest, SettingTheServerTimeFollowsTheDeviceClockAndIsStoredAtOnce) {
    TimeUtil::SetServerTime(Start - 3600);
    EXPECT_EQ(TimeUtil::ServerTime(), Start - 3600);
    // Both start times are taken at the moment the server time is set.
    EXPECT_EQ(TimeUtil::ClientStartTime(), Start);
    EXPECT_EQ(TimeUtil::ServerStartTime(), Start - 3600);
    rt().RunFor(5.0);
    // Times are whole seconds, so the reading may be one off.
    EXPECT_NEAR(static_cast<double>(TimeUtil::ServerTime()), Start - 3600 + 5, 1);
    int64_t before = TimeUtil::ServerTime();
    // Advance takes milliseconds, TimeUtil seconds: this is one hour.
    wall().Advance(3600 * 1000);
    EXPECT_EQ(TimeUtil::ServerTime(), before + 3600)
        << "moving the device clock moves server time until the next update";
    // Flushed: a fresh store over the same file reads it.
    engine::PlayerPrefs reread(engine::PlayerPrefs::Get().file());
    auto* stored = reread.Find("timeDiff");
    ASSERT_NE(stored, nullptr);
    // Start - (Start - 3600) is 3600; moving the device clock afterwards did not rewrite it.
    EXPECT_EQ(std::get<std::string>(*stored), "3600");
}

TEST_F(TimeUtilTest, DurationTexts) {
    struct Case {
        int64_t seconds;
        // When false, the hours are dropped and not folded into the minutes: 3700 s is 1 h 1 min
        // 40 s and reads 01:40.
        bool needHour;
        const char* plain;
        const char* units;
    } cases[] = {
        {-5, true, "00:00:00", "00时00分00秒"},
        {3700, false, "01:40", "01分40秒"},
        {3700, true, "01:01:40", "01时01分40秒"},
        {86400 + 3661, true, "01:01:01", "01时01分01秒"}, // days never shown
        {59, false, "00:59", "00分59秒"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtil::FormatTimeString(c.seconds, c.needHour), c.plain) << c.seconds;
        EXPECT_EQ(TimeUtil::FormatTimeString1(c.seconds, c.needHour), c.units) << c.seconds;
    }
    // The sum is one day, one hour, one minute and one second; the second has no place in the
    // pattern and is left out.
    EXPECT_EQ(TimeUtil::FormatTime(86400 + 3661, "倒计时：dd天HH小时mm分"), "倒计时：01天01小时01分");
    EXPECT_EQ(TimeUtil::FormatTime(3600, "HH:mm:ss"), "01:00:00");
    EXPECT_EQ(TimeUtil::FormatTime(12 * 86400 + 5, "dd天ss"), "12天05");
    // Negative durations count as zero.
    EXPECT_EQ(TimeUtil::FormatTime(-30, "dd:HH:mm:ss"), "00:00:00:00");
}

TEST_F(TimeUtilTest, DatesAreWrittenInTheDeviceTimeZone) {
    wall().SetUtcOffset(8 * 3600);
    EXPECT_EQ(TimeUtil::FormatDateTime(Start, "yyyy-MM-dd HH:mm:ss"), "2027-01-01 08:00:00");
    EXPECT_EQ(TimeUtil::FormatDateTime(Start, "yyyy年MM月dd日"), "2027年01月01日");
    wall().SetUtcOffset(-5 * 3600);
    // Midnight UTC is 19:00 of the day before at UTC-5, so even the year changes.
    EXPECT_EQ(TimeUtil::FormatDateTime(Start, "yyyy-MM-dd HH:mm:ss"), "2026-12-31 19:00:00");
    EXPECT_EQ(TimeUtil::FormatDateTime(0, "yyyy-MM-dd"), "1969-12-31");
}

TEST_F(TimeUtilTest, SameDayComparesLocalCalendarDates) {
    wall().SetUtcOffset(8 * 3600);
    // 23:59 and 00:01 local, two minutes apart.
    int64_t lateEvening = Start + 16 * 3600 - 60;
    EXPECT_FALSE(TimeUtil::IsSameDay(lateEvening, lateEvening + 120));
    // 23 hours earlier is 00:59 of the same local date: the date counts, not the distance.
    EXPECT_TRUE(TimeUtil::IsSameDay(lateEvening, lateEvening - 23 * 3600));
    EXPECT_TRUE(TimeUtil::IsToday(Start));
    // The device clock stays at Start; only the server's day moves on by one.
    TimeUtil::SetServerTime(Start + 86400);
    EXPECT_FALSE(TimeUtil::IsToday(Start)) << "today is the server's day";
}

// Winter and summer instants each read with their own offset, whatever the offset is today.
TEST_F(TimeUtilTest, LocalTimeOfAnInstantUsesThatInstantsOffset) {
    testsupport::DaylightSavingZone zone;
    // The virtual clock is given one offset for all instants, while this one takes the offset from
    // the time zone for each instant.
    rt().SetWallClock(std::make_unique<engine::SystemWallClock>());
    const int64_t winterNoonUtc = 1800014400; // 2027-01-15 12:00 UTC
    const int64_t summerNoonUtc = 1815652800; // 2027-07-15 12:00 UTC
    EXPECT_EQ(TimeUtil::FormatDateTime(winterNoonUtc, "yyyy-MM-dd HH:mm:ss"), "2027-01-15 13:00:00");
    EXPECT_EQ(TimeUtil::FormatDateTime(summerNoonUtc, "yyyy-MM-dd HH:mm:ss"), "2027-07-15 14:00:00");
    // The night of the spring change: 00:30 and 01:30 UTC are 01:30 and 03:30 local, one day.
    const int64_t beforeChange = 1806193800;
    // Local clocks jump from 02:00 to 03:00, so one hour after 01:30 reads 03:30.
    EXPECT_EQ(TimeUtil::FormatDateTime(beforeChange + 3600, "HH:mm"), "03:30");
    EXPECT_TRUE(TimeUtil::IsSameDay(beforeChange, beforeChange + 3600));
    // 22:30 UTC after the change is 00:30 of the next local day.
    EXPECT_FALSE(TimeUtil::IsSameDay(beforeChange, beforeChange + 22 * 3600));

    auto& clock = rt().wallClock();
    // Local time must lead back to the same instant. None of these lies in the repeated hour of
    // autumn, where one local time stands for two instants.
    for (int64_t at : {winterNoonUtc, summerNoonUtc, beforeChange, beforeChange + 3600})
        EXPECT_EQ(clock.FromLocalTime(clock.LocalTime(at)), at) << at;
}

} // namespace
