#include "game/app/tracking/AnalyticsStarter.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"

#include "host/EventAnalytics.h"
#include "host/GameAnalytics.h"
#include "host/RecordingSink.h"

#include "tests/support/RuntimeFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace {

using game::Json;
using game::TrackUtil;

class TrackUtilTest : public testsupport::RuntimeTest {
protected:
    TrackUtilTest() {
        TrackUtil::EventSdk().SetSink(events);
        TrackUtil::GameSdk().SetSink(texts);
    }
    std::shared_ptr<host::RecordingSink> events = std::make_shared<host::RecordingSink>();
    std::shared_ptr<host::RecordingSink> texts = std::make_shared<host::RecordingSink>();
};

TEST_F(TrackUtilTest, BothBackEndsGetTheEventTypedAndAsText) {
    TrackUtil::Track("purchase", {{"isFromAppStore", false}, {"goodsId", "vip"}, {"step", "start"}});
    TrackUtil::Track("pass_round", {{"lvl", 12}, {"duration", int64_t{5'000'000'000}}, {"score", -3}});
    TrackUtil::Track("login", Json::object());
    ASSERT_EQ(events->records.size(), 3u);
    ASSERT_EQ(texts->records.size(), 3u);
    EXPECT_EQ(events->records[0]["properties"]["isFromAppStore"], false);
    EXPECT_EQ(texts->records[0]["properties"]["isFromAppStore"], "False");
    EXPECT_EQ(events->records[1]["properties"]["duration"], int64_t{5'000'000'000});
    EXPECT_EQ(texts->records[1]["properties"], (Json{{"duration", "5000000000"}, {"lvl", "12"}, {"score", "-3"}}));
    EXPECT_EQ(events->records[2]["properties"], Json::object());
    EXPECT_EQ(texts->records[2]["properties"], Json::object());
    EXPECT_EQ(TrackUtil::TextOf(true), "True");
}

TEST_F(TrackUtilTest, ThePlayerRulesReportThroughTrack) {
    TrackUtil::InstallHooks();
    game::RuleHooks::Instance().trackEvent("unlock_lvl", {{"lvl", 3}});
    ASSERT_EQ(events->records.size(), 1u);
    EXPECT_EQ(events->records[0]["event"], "unlock_lvl");
}

TEST_F(TrackUtilTest, TheStarterSetsTheSuperPropertiesOnceAndUidOnlyWhenKnown) {
    TrackUtil::Track("login", {{"step", "enter"}}); // before the start: still sent
    auto first = game::AnalyticsStarter::Init();
    ASSERT_TRUE(first.IsCompleted());
    auto& super = TrackUtil::EventSdk().superProperties();
    EXPECT_EQ(super["ver"], "1.9.1");
    EXPECT_TRUE(super.contains("appVer") && super.contains("platform"));
    EXPECT_TRUE(std::regex_match(super["sendTime"].get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
    EXPECT_FALSE(super.contains("uid"));
    EXPECT_EQ(events->records.size(), 1u);

    game::PlayerData::Instance().uid = 77;
    auto again = game::AnalyticsStarter::Init();
    EXPECT_EQ(again.Result(), first.Result());
    EXPECT_FALSE(TrackUtil::EventSdk().superProperties().contains("uid")) << "started once";
}

TEST_F(TrackUtilTest, TheDeviceIdNamesEveryRecordUntilALogin) {
    // Outside the native app the start-up has made the device id the user id.
    game::InitMark::Instance().userId = "device-7";
    auto started = game::AnalyticsStarter::Init();
    TrackUtil::Track("login", {{"step", "enter"}});
    TrackUtil::InstallHooks();
    game::RuleHooks::Instance().setUserProperties({{"lvl", 4}});
    ASSERT_EQ(events->records.size(), 2u);
    EXPECT_EQ(events->records[0]["distinct_id"], "device-7");
    EXPECT_EQ(events->records[1]["type"], "user_set");
    EXPECT_EQ(events->records[1]["distinct_id"], "device-7");
    EXPECT_EQ(events->records[1]["properties"], (Json{{"lvl", 4}}));

    TrackUtil::EventSdk().Login("77");
    TrackUtil::Track("login", {{"step", "enter"}});
    EXPECT_EQ(events->records.back()["distinct_id"], "77");
}

TEST_F(TrackUtilTest, AKnownUidBecomesASuperProperty) {
    game::PlayerData::Instance().uid = 77;
    auto started = game::AnalyticsStarter::Init();
    EXPECT_EQ(TrackUtil::EventSdk().superProperties()["uid"], 77);
}

// Every event raised anywhere in the game is spelled as the back-ends' table has it.
TEST(TrackedEvents, EveryRaisedEventIsInTheTable) {
    const std::filesystem::path gameDir = std::filesystem::path(IC_PROJECT_ROOT) / "game";
    const std::regex raise(R"((?:\bTrack|trackEvent)\s*\(\s*"([^"]*)\")");
    std::set<std::string> raised;
    for (auto& entry : std::filesystem::recursive_directory_iterator(gameDir)) {
        if (!entry.is_regular_file() || (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")) continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        for (auto it = std::sregex_iterator(text.begin(), text.end(), raise); it != std::sregex_iterator(); ++it) {
            std::string name = (*it)[1];
            raised.insert(name);
            EXPECT_TRUE(TrackUtil::IsKnownEvent(name)) << name << " in " << entry.path();
        }
    }
    for (const char* expected : {"replay", "unlock_lvl", "vedio_ad", "full_video", "load_ad", "hot_update"})
        EXPECT_TRUE(raised.count(expected)) << "the scan misses " << expected;
    EXPECT_FALSE(TrackUtil::IsKnownEvent("video_ad"));
    EXPECT_FALSE(TrackUtil::IsKnownEvent(""));
}

} // namespace
