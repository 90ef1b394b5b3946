#include "game/app/native/AppManager.h"
#include "game/app/native/NativeInterface.h"
#include "game/core/GameGlobal.h"
#include "game/data/player/LocalSetting.h"
#include "game/ui/dialogs/InfoBox.h"
#include "game/ui/dialogs/Waiting.h"

#include "tests/game/app/native/NativeScene.h"

#include "host/DesktopHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using game::NativeInterface;
using host::HostCall;

class NativeInterfaceTest : public nativetest::NativeScene {};

TEST_F(NativeInterfaceTest, EachCallReachesTheHostByNameWithItsArguments) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<HostCall> expected;
    };
    const std::vector<Case> cases = {
        {"CheckPermission", [] { NativeInterface::CheckPermission([](bool) {}); }, {{"CheckPermission", {}}}},
        {"ReqIsHaveRecord", [] { NativeInterface::ReqIsHaveRecord(); }, {{"ReqIsHaveRecord", {}}}},
        {"SDKInit", [] { NativeInterface::SDKInit(); },
         {{"SDKInit", {R"({"adType":0,"adAppId":"mediation-app","wechatAppID":"wx-1","gameID":"game-1"})"}}}},
        {"ReqNetWork", [] { NativeInterface::ReqNetWork(); }, {{"ReqNetWork", {}}}},
        {"SDKLogin", [] { NativeInterface::SDKLogin(); }, {{"SDKLogin", {}}}},
        {"WechatLogin", [] { NativeInterface::WechatLogin(); }, {{"WechatLogin", {}}}},
        {"IsWxAppInstalled", [] { NativeInterface::IsWxAppInstalled(); }, {{"IsWxAppInstalled", {}}}},
        {"LaunchMiniProgram", [] { NativeInterface::LaunchMiniProgram("/p?a=1"); }, {{"LaunchMiniProgram", {"/p?a=1"}}}},
        {"ShowCSAlert", [] { NativeInterface::ShowCSAlert(); }, {{"ShowCSAlert", {}}}},
        {"PlayRewardAD", [] { NativeInterface::PlayRewardAD(); }, {{"PlayRewardAD", {"reward-1"}}}},
        {"PlayFullAD", [] { NativeInterface::PlayFullAD(); }, {{"PlayFullAD", {"inter-1"}}}},
        {"getIMEI", [] { NativeInterface::getIMEI(); }, {{"getIMEI", {}}}},
        {"uptime", [] { NativeInterface::GetSystemUptimeInSecond(); }, {{"SystemElapsedTime", {}}}},
        {"TrackerRegister", [] { NativeInterface::TrackerRegister(); }, {{"TrackerRegister", {}}}},
        {"TrackerLogin", [] { NativeInterface::TrackerLogin(); }, {{"TrackerLogin", {}}}},
        {"ShowLoading twice", [] { NativeInterface::ShowLoading(); NativeInterface::ShowLoading(); }, {{"ShowLoading", {}}}},
        {"HideLoading twice", [] { NativeInterface::HideLoading(); NativeInterface::HideLoading(); }, {{"HideLoading", {}}}},
        {"HideLoading without a show", [] { NativeInterface::HideLoading(); }, {}},
        {"wechatImgShare", [] { NativeInterface::wechatImgShare("u", 1, nullptr); }, {{"wechatImgShare", {"u|1"}}}},
        {"wechatUrlShare", [] { NativeInterface::wechatUrlShare("u", "t", "d", 0, nullptr); },
         {{"wechatUrlShare", {"u|0|t|d"}}}},
        {"not on this platform", [] {
             NativeInterface::PresentRate();
             NativeInterface::RestorePurchase();
             NativeInterface::InitAdvertisement("r", "f");
             NativeInterface::ScheduleLocalNoti("t");
         }, {}},
    };
    for (const auto& c : cases) {
        c.call();
        EXPECT_EQ(TakeCalls(), c.expected) << c.what;
    }
}

TEST_F(NativeInterfaceTest, TheFullScreenMethodFollowsTheChannelsAdType) {
    for (auto [adType, method] : {std::pair{0, "PlayFullAD"}, {1, "PlayInteractionAD"}, {-1, "PlayInteractionAD"}}) {
        channel().adType = adType;
        NativeInterface::PlayFullAD();
        EXPECT_EQ(TakeCalls(), (std::vector<HostCall>{{method, {"inter-1"}}})) << adType;
    }
}

TEST_F(NativeInterfaceTest, ResultsAreReadStrictly) {
    LoadScript(R"({"calls": {
        "SystemElapsedTime": [{"return": "86400"}, {"return": null}, {"return": "12abc"}, {"return": "-"}],
        "IsWxAppInstalled": [{"return": "true"}, {"return": "TRUE"}, {"return": null}],
        "getIMEI": [{"return": null}]}})");
    EXPECT_EQ(NativeInterface::GetSystemUptimeInSecond(), 86400);
    EXPECT_EQ(NativeInterface::GetSystemUptimeInSecond(), 0);
    EXPECT_EQ(NativeInterface::GetSystemUptimeInSecond(), 0);
    EXPECT_EQ(NativeInterface::GetSystemUptimeInSecond(), 0);
    EXPECT_TRUE(NativeInterface::IsWxAppInstalled());
    EXPECT_FALSE(NativeInterface::IsWxAppInstalled());
    EXPECT_FALSE(NativeInterface::IsWxAppInstalled());
    EXPECT_EQ(NativeInterface::getIMEI(), "");
}

TEST_F(NativeInterfaceTest, StartupStoresTheHostsChannelAndLoginRaisesTheLoadingText) {
    EXPECT_EQ(game::InitMark::Instance().channel, "test");
    ASSERT_NE(NativeInterface::gameObject(), nullptr);
    EXPECT_EQ(NativeInterface::gameObject()->name(), "NativeCallback");
    std::string text;
    game::GameGlobal::Instance().EventManager().OnLoadingState.AddListener([&](float p, std::string t) {
        if (p == -1) text = t;
    });
    NativeInterface::SDKLogin();
    EXPECT_EQ(text, "正在登录账号");
}

TEST_F(NativeInterfaceTest, APurchaseWaitsForThePaymentChoice) {
    std::optional<int> choice;
    NativeInterface::SetPaymentChoice([&]() -> engine::Task<std::optional<int>> { co_return choice; });
    auto closed = NativeInterface::StartPurchase("vip_life");
    ASSERT_TRUE(Finish(closed));
    EXPECT_FALSE(closed.Result());
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(game::Waiting::isShowing());

    choice = 2;
    auto chosen = NativeInterface::StartPurchase("vip_life");
    ASSERT_TRUE(Finish(chosen));
    EXPECT_TRUE(chosen.Result());
    EXPECT_EQ(TakeCalls(), (std::vector<HostCall>{{"StartPurchase", {"vip_life,2"}}}));
    EXPECT_TRUE(game::Waiting::isShowing()) << "the mask stays until the purchase answer is handled";
}

TEST_F(NativeInterfaceTest, TheStoreIsTheMarketWhenTheChannelNamesOneElseTheInstaller) {
    channel().market = "store";
    LoadScript(R"({"calls": {"toMarket": {"return": "false"}}})");
    NativeInterface::GotoAppStore();
    EXPECT_EQ(TakeCalls(), (std::vector<HostCall>{{"toMarket", {"app.test", "store"}}}));
    rt().RunFrames(2);
    ASSERT_NE(game::InfoBox::last(), nullptr);
    EXPECT_EQ(game::InfoBox::last()->info->text(), "未从应用市场找到该游戏");

    channel().market = "";
    ::setenv("IC_APK_URL", "https://downloads.example/", 1);
    NativeInterface::GotoAppStore();
    ::unsetenv("IC_APK_URL");
    EXPECT_EQ(TakeCalls(), (std::vector<HostCall>{{"GetApk", {"https://downloads.example/vatuk_test.apk"}}}));
    NativeInterface::GotoAppStore();
    EXPECT_TRUE(TakeCalls().empty()) << "no installer address, no download";
}

TEST_F(NativeInterfaceTest, TheCustomerServicePathIsPercentEncoded) {
    auto& mark = game::InitMark::Instance();
    mark.userId = "a&b=c d/é";
    game::LocalSetting::Instance().set_fakeID(12345);
    LoadScript(R"({"calls": {"IsWxAppInstalled": [{"return": "false"}, {"return": "true"}]}})");
    game::AppManager::LaunchMiniProgram();
    EXPECT_EQ(TakeCalls().size(), 1u) << "no WeChat: only the check";
    rt().RunFrames(2);
    EXPECT_EQ(game::InfoBox::last()->info->text(), "未安装微信");
    game::AppManager::LaunchMiniProgram();
    auto calls = TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], (HostCall{"LaunchMiniProgram",
                                  {"/pages/index/index?origin=cservice&fromGameId=quilvern2-app"
                                   "&fromUserId=a%26b%3Dc%20d%2F%C3%A9&cs_guid=12345"}}));
    mark.isNativeApp = false;
    game::AppManager::LaunchMiniProgram();
    EXPECT_TRUE(TakeCalls().empty());
}

// Off the native path the game logs in with the id the desktop host would answer, without
// asking the host of the run.
TEST_F(NativeInterfaceTest, TheLocalDeviceIdIsTheDesktopHostsAndIsKept) {
    std::string id = NativeInterface::LocalDeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(NativeInterface::LocalDeviceId(), id);
    EXPECT_TRUE(TakeCalls().empty());
    host::DesktopHost desktop;
    EXPECT_EQ(desktop.Call("getIMEI"), id);
}

} // namespace
