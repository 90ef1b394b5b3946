#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/PlayerData.h"
#include "game/shop/ads/VideoManager.h"
#include "game/shop/ads/VideoType.h"
#include "game/ui/window/UiHooks.h"
#include "game/ui/dialogs/Waiting.h"

#include "host/DesktopHost.h"
#include "host/VideoAdOverlay.h"

#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"

#include "tests/game/shop/ads/VideoScene.h"

#include <gtest/gtest.h>

namespace {

using game::VideoManager;

class VideoManagerTest : public videotest::VideoScene {
protected:
    void AnswerVideos(const std::string& payload, double delay = 1) {
        LoadScript(R"({"calls": {"PlayRewardAD": {"answer": "OnVideoComplete", "payload": ")" + payload +
                   R"(", "delay": )" + std::to_string(delay) + "}, \"PlayFullAD\": {\"answer\": \"OnVideoComplete\", \"payload\": \"" +
                   payload + R"(", "delay": )" + std::to_string(delay) + "}}}");
    }
    bool Play(bool recordTime = true, const char* type = game::VideoType::Tip) {
        auto task = VideoManager::playRewardVideo(type, {}, recordTime);
        EXPECT_TRUE(Finish(task, 2000));
        return task.IsCompleted() && task.Result();
    }
    static std::string Stored() { return engine::PlayerPrefs::GetString(VideoManager::kTimesKey, ""); }
    static void Store(int count, int64_t time) {
        engine::PlayerPrefs::SetString(VideoManager::kTimesKey, std::to_string(count) + "_" + std::to_string(time));
    }
    int granted = 0;
    void CountGrants() {
        game::GameGlobal::Instance().EventManager().OnRewardAdEnd.AddListener([this] { ++granted; });
    }
};

TEST_F(VideoManagerTest, EachAnswerOfTheHostDecidesTheResultTheToastAndTheCount) {
    struct Case {
        const char* answer;
        bool result;
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"true", true, ""},
        {"0", false, ""},
        {"1003", false, ""},
        {"", false, ""},
        {"40004", false, "网络异常，暂时无法播放视频"},
        {"false", false, "打开广告失败了，请稍后重试..."},
        {"-5001", false, "打开广告失败了，请稍后重试..."},
    };
    CountGrants();
    auto& sound = game::SoundEffectManager::Instance();
    sound.MusicToggle(true);
    for (const auto& c : cases) {
        engine::PlayerPrefs::DeleteKey(VideoManager::kTimesKey);
        events->records.clear();
        granted = 0;
        AnswerVideos(c.answer);
        auto task = VideoManager::playRewardVideo(game::VideoType::Energy, {}, true);
        rt().RunFrames(5);
        EXPECT_TRUE(game::Waiting::isShowing()) << c.answer;
        EXPECT_TRUE(sound.musicSilencedForVideo());
        ASSERT_TRUE(Finish(task)) << c.answer;
        EXPECT_EQ(task.Result(), c.result) << c.answer;
        EXPECT_EQ(Toast(), c.toast) << c.answer;
        EXPECT_FALSE(game::Waiting::isShowing());
        EXPECT_FALSE(sound.musicSilencedForVideo());
        EXPECT_TRUE(sound.isMusicOn()) << "the player's switch is never touched";
        EXPECT_EQ(granted, c.result ? 1 : 0);
        EXPECT_EQ(Stored().rfind("1_", 0) == 0, c.result) << "only a watched video counts";
        EXPECT_EQ(Steps("vedio_ad"), (std::vector<std::string>{"try", c.result ? "success" : "fail"}));
        EXPECT_EQ(events->records[0]["properties"]["kind"], "energy");
        if (auto* box = game::InfoBox::last()) box->PopOutNow();
    }
}

TEST_F(VideoManagerTest, TheDailyLimitCountsLocalDaysAndTurnsAtLocalMidnight) {
    AnswerVideos("true", 0.2);
    const int64_t now = game::TimeUtil::ServerTime();
    Store(20, now - 86400);
    EXPECT_TRUE(VideoManager::HasRewardTimes()) << "twenty yesterday leaves today free";
    EXPECT_TRUE(Play());
    EXPECT_EQ(Stored(), "1_" + std::to_string(game::TimeUtil::ServerTime()));

    Store(20, now);
    TakeCalls();
    EXPECT_FALSE(Play());
    EXPECT_EQ(Toast(), "今天已经看了很多视频了，休息一下吧");
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(Play(false, game::VideoType::JudgeContinue)) << "an uncounted video still plays";
    EXPECT_EQ(Stored(), "20_" + std::to_string(now));

    // 2027-01-01 08:00 local (UTC+8) on the virtual clock: local midnight is 16 hours on.
    rt().virtualWallClock()->Advance(int64_t{16} * 3600 * 1000 - 60'000);
    EXPECT_FALSE(VideoManager::HasRewardTimes());
    rt().virtualWallClock()->Advance(120'000);
    EXPECT_TRUE(VideoManager::HasRewardTimes());

    game::ConfigMgr::Instance().onlineConf->adLimit = "0";
    EXPECT_FALSE(VideoManager::HasRewardTimes());
    game::ConfigMgr::Instance().onlineConf->adLimit = "many";
    engine::PlayerPrefs::SetString(VideoManager::kTimesKey, "19_" + std::to_string(game::TimeUtil::ServerTime()));
    EXPECT_TRUE(VideoManager::HasRewardTimes()) << "an unreadable limit is the default 20";
    engine::PlayerPrefs::SetString(VideoManager::kTimesKey, "lots_of_them");
    EXPECT_TRUE(VideoManager::HasRewardTimes()) << "an unreadable record counts as none";
}

TEST_F(VideoManagerTest, AVideoWhileAnotherPlaysIsRefused) {
    AnswerVideos("true", 3);
    auto first = VideoManager::playRewardVideo(game::VideoType::Tip, {}, true);
    rt().RunFrames(3);
    auto second = VideoManager::playRewardVideo(game::VideoType::Energy, {}, true);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    auto full = VideoManager::PlayFullVideo();
    ASSERT_TRUE(full.IsCompleted());
    EXPECT_FALSE(full.Result());
    EXPECT_EQ(scripted->CallsTo("PlayRewardAD").size(), 1u);
    EXPECT_TRUE(scripted->CallsTo("PlayFullAD").empty());
    ASSERT_TRUE(Finish(first));
    EXPECT_TRUE(first.Result());
}

// The dialogs' video button (the out-of-energy dialog's) plays through the host once installed.
TEST_F(VideoManagerTest, TheDialogsVideoHookPlaysThroughTheHost) {
    VideoManager::InstallUiHooks();
    AnswerVideos("true");
    auto task = game::UiHooks::Instance().playRewardVideo(game::VideoType::Energy, {}, true);
    ASSERT_TRUE(Finish(task, 2000));
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(scripted->CallsTo("PlayRewardAD").size(), 1u);
    AnswerVideos("0");
    auto refused = game::UiHooks::Instance().playRewardVideo(game::VideoType::Energy, {}, true);
    ASSERT_TRUE(Finish(refused, 2000));
    EXPECT_FALSE(refused.Result()) << "a skipped video earns nothing";
}

TEST_F(VideoManagerTest, NothingPlaysBeforeTheLoginOfflineOrForAMember) {
    AnswerVideos("true");
    VideoManager::Init(); // ads not loaded again
    EXPECT_FALSE(Play());
    EXPECT_EQ(Toast(), "");
    auto full = VideoManager::PlayFullVideo();
    EXPECT_TRUE(full.IsCompleted() && !full.Result());

    VideoManager::StartLoad("");
    events->records.clear();
    game::InitMark::Instance().hasNetwork = false;
    EXPECT_FALSE(Play());
    EXPECT_EQ(Toast(), "无法连接，请检查网络");
    game::InitMark::Instance().hasNetwork = true;

    game::PlayerData::Instance().isForeverMember = true;
    full = VideoManager::PlayFullVideo();
    EXPECT_TRUE(full.IsCompleted() && !full.Result());
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(events->records.empty());
    EXPECT_FALSE(game::Waiting::isShowing());
}

TEST_F(VideoManagerTest, AFullScreenVideoReportsWhetherItWasShown) {
    for (auto [answer, shown] : {std::pair{"true", true}, {"0", false}, {"1003", false}}) {
        events->records.clear();
        AnswerVideos(answer);
        auto full = VideoManager::PlayFullVideo();
        ASSERT_TRUE(Finish(full));
        EXPECT_EQ(full.Result(), shown) << answer;
        EXPECT_EQ(Steps("full_video"), (std::vector<std::string>{"try", shown ? "success" : "fail"}));
        EXPECT_EQ(Toast(), "");
    }
    game::InitMark::Instance().isNativeApp = false;
    auto dev = VideoManager::PlayFullVideo();
    EXPECT_TRUE(dev.IsCompleted() && !dev.Result()) << "nothing would answer outside the native app";
}

TEST_F(VideoManagerTest, OutsideTheNativeAppARewardedVideoIsGrantedAfterAMoment) {
    CountGrants();
    game::InitMark::Instance().isNativeApp = false;
    EXPECT_TRUE(Play());
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Steps("vedio_ad"), std::vector<std::string>{"try"});
}

TEST_F(VideoManagerTest, TheLoginsSlotPicksThePlacementPair) {
    VideoManager::Init({{"cpm1", {"111111111", "111111112"}}, {"cpm2", {"222222221", "222222222"}}},
                       {"999999991", "999999992"});
    struct Case {
        const char* slotID;
        const char* slot;
        const char* rewardsID;
    };
    for (const Case& c : {Case{"kestro_cpm2", "cpm2", "222222221"}, Case{"", "", "999999991"},
                          Case{"a_b_cpm9", "cpm9", "999999991"}, Case{"cpm1", "cpm1", "111111111"}}) {
        events->records.clear();
        VideoManager::StartLoad(c.slotID);
        ASSERT_EQ(events->records.size(), 1u) << c.slotID;
        auto& p = events->records[0]["properties"];
        EXPECT_EQ(events->records[0]["event"], "load_ad");
        EXPECT_EQ(p["slot"], c.slot) << c.slotID;
        EXPECT_EQ(p["rewardsID"], c.rewardsID) << c.slotID;
    }
    EXPECT_TRUE(VideoManager::isTTLoaded());
}

TEST_F(VideoManagerTest, TheDesktopOverlayPlaysOnTheVirtualClock) {
    host::DesktopHostOptions options;
    options.rewardVideoSeconds = 5;
    auto desktop = std::make_unique<host::DesktopHost>(options);
    auto* d = desktop.get();
    game::NativeInterface::SetHost(std::move(desktop));
    CountGrants();

    double start = Now();
    auto watched = VideoManager::playRewardVideo(game::VideoType::Tip, {}, true);
    ASSERT_TRUE(Finish(watched, 1000));
    EXPECT_TRUE(watched.Result());
    EXPECT_NEAR(Now() - start, 5.0, 0.25);
    EXPECT_EQ(granted, 1);

    auto closed = VideoManager::playRewardVideo(game::VideoType::Tip, {}, true);
    rt().RunFrames(3);
    ASSERT_NE(d->videoOverlay(), nullptr);
    EXPECT_TRUE(game::Waiting::isShowing());
    EXPECT_TRUE(testsupport::Tap(d->videoOverlay()->closeButton->gameObject())) << "the overlay is above the mask";
    EXPECT_TRUE(testsupport::Tap(d->videoOverlay()->quitButton->gameObject()));
    ASSERT_TRUE(Finish(closed));
    EXPECT_FALSE(closed.Result());
    EXPECT_EQ(Toast(), "");
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Stored().substr(0, 2), "1_");
}

} // namespace
