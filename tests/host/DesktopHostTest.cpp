#include "host/DesktopHost.h"
#include "host/DeviceId.h"
#include "host/SandboxPurchaseDialog.h"
#include "host/VideoAdOverlay.h"

#include "tests/host/HostScene.h"
#include "tests/support/FakeGameServer.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

using hosttest::Answer;

class DesktopHostTest : public hosttest::HostScene {
protected:
    DesktopHostTest() : desktop(Options()) { Listen(desktop); }
    static host::DesktopHostOptions Options() {
        host::DesktopHostOptions o;
        o.rewardVideoSeconds = 5;
        o.fullVideoSeconds = 3;
        return o;
    }
    host::DesktopHost desktop;
};

TEST_F(DesktopHostTest, AnswersAsADesktopDoes) {
    struct Case {
        const char* method;
        std::vector<std::string> args;
        std::optional<std::string> result;
        std::optional<Answer> answer;
    };
    const std::vector<Case> cases = {
        {"getChannel", {}, host::DesktopHost::BuildChannel(), {}},
        {"CheckPermission", {}, {}, Answer{"onPermission", "true"}},
        {"ReqIsHaveRecord", {}, "false", {}},
        {"IsWxAppInstalled", {}, "false", {}},
        {"ReqNetWork", {}, {}, Answer{"NetworkResp", "false"}}, // no server configured
        {"LaunchMiniProgram", {"/pages/index"}, {}, Answer{"LaunchMiniProgramResult", "false"}},
        {"wechatImgShare", {"u|0"}, {}, Answer{"OnShareComplete", "false"}},
        {"toMarket", {"app.id", "market; rm -rf /"}, "false", {}},
        {"GetApk", {"https://example.invalid/$(reboot).apk"}, {}, {}},
        {"ScheduleLocalNoti", {"1001|3600"}, {}, {}},
        {"SDKInit", {"{}"}, {}, {}},
        {"NoSuchMethod", {}, {}, {}},
    };
    for (const auto& c : cases) {
        answers.clear();
        std::optional<std::string> result = c.args.empty()      ? desktop.Call(c.method)
                                            : c.args.size() == 1 ? desktop.Call(c.method, c.args[0])
                                                                 : desktop.Call(c.method, c.args[0], c.args[1]);
        rt().RunFrame();
        EXPECT_EQ(result, c.result) << c.method;
        if (c.answer) EXPECT_EQ(answers, std::vector<Answer>{*c.answer}) << c.method;
        else EXPECT_TRUE(answers.empty()) << c.method;
    }
}

TEST_F(DesktopHostTest, TheDeviceIdIsTheAccountAndIsKeptAcrossRuns) {
    auto id = desktop.Call("getIMEI");
    ASSERT_TRUE(id);
    EXPECT_TRUE(host::DeviceId::IsValid(*id));
    desktop.Call("SDKLogin");
    rt().RunFrame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].message, "UserLoginResult");
    auto login = nlohmann::json::parse(answers[0].payload);
    EXPECT_EQ(login["uniqueId"], *id);
    EXPECT_EQ(login["kestroChannel"], desktop.channel());

    host::DesktopHost again(Options());
    EXPECT_EQ(again.Call("getIMEI"), id);
    // A damaged id file is replaced, not trusted.
    std::ofstream(rt().dataDir() / host::DesktopHost::kDeviceIdFile, std::ios::trunc) << "../../etc";
    host::DesktopHost fresh(Options());
    auto replaced = fresh.Call("getIMEI");
    EXPECT_TRUE(replaced && host::DeviceId::IsValid(*replaced) && *replaced != *id);
}

TEST_F(DesktopHostTest, ADamagedDeviceIdIsSetAsideAndTheNewOneWrittenWhole) {
    namespace fs = std::filesystem;
    const fs::path dir = rt().dataDir() / "ids";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"not an id", [](const fs::path& f) { std::ofstream(f) << "../../etc"; }},
        {"too long", [](const fs::path& f) { std::ofstream(f) << std::string(4096, 'a'); }},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "device-id";
        c.make(file);
        engine::LogCapture log;
        const std::string id = host::DeviceId::LoadOrCreate(file);
        EXPECT_TRUE(host::DeviceId::IsValid(id));
        EXPECT_TRUE(log.Contains("device id file")) << "the damage is logged";
        int aside = 0, temps = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            aside += name.starts_with("device-id.damaged-");
            temps += name.ends_with(".tmp");
        }
        EXPECT_EQ(aside, 1) << "the damaged file is kept aside";
        EXPECT_EQ(temps, 0);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(host::DeviceId::LoadOrCreate(file), id) << "the new id is the one kept";
    }
}

TEST_F(DesktopHostTest, TheBootIdIsTheKernelsLineOrTheVirtualBoots) {
    EXPECT_EQ(desktop.Call("SystemBootId"), std::string(host::DesktopHost::kVirtualBootId))
        << "the virtual clock's boot is the same every run";
    const auto file = rt().dataDir() / "boot_id";
    for (auto [text, id] : {std::pair{"8c3e4d52-1f6b-4a59-9d7e-0b2f3c4d5e6f\n", "8c3e4d52-1f6b-4a59-9d7e-0b2f3c4d5e6f"},
                            {"", ""}}) {
        std::ofstream(file, std::ios::trunc) << text;
        EXPECT_EQ(host::DesktopHost::ReadBootId(file), id);
    }
    EXPECT_EQ(host::DesktopHost::ReadBootId(rt().dataDir() / "none"), "");
    const std::filesystem::path kernel = "/proc/sys/kernel/random/boot_id";
    if (std::filesystem::exists(kernel)) {
        const std::string id = host::DesktopHost::ReadBootId(kernel);
        EXPECT_EQ(id.size(), 36u) << id;
        EXPECT_EQ(host::DesktopHost::ReadBootId(kernel), id) << "the same boot, the same id";
    }
}

TEST_F(DesktopHostTest, UptimeIsWholeSecondsFromTheSystemClock) {
    // The machine's: the kernel's own count since boot.
    std::ifstream proc("/proc/uptime");
    double kernel = -1;
    ASSERT_TRUE(proc >> kernel);
    EXPECT_NEAR(static_cast<double>(host::DesktopHost::UptimeSeconds()), kernel, 1.5);

    // On the virtual clock the host answers from a boot a fixed time before the run, counting on.
    auto at = [&] {
        auto text = desktop.Call("SystemElapsedTime");
        EXPECT_TRUE(text);
        return text ? *text : std::string();
    };
    const std::string first = at();
    const int64_t start = std::stoll(first);
    EXPECT_EQ(std::to_string(start), first) << "whole seconds";
    EXPECT_GE(start, host::DesktopHost::kVirtualBootSeconds);
    EXPECT_LT(start, host::DesktopHost::kVirtualBootSeconds + 5);
    rt().RunFor(10.5);
    EXPECT_EQ(std::stoll(at()), start + 10);
}

TEST_F(DesktopHostTest, ARewardedVideoCountsDownOnTheVirtualClockAndAnswersOnce) {
    desktop.Call("PlayRewardAD", "slot");
    rt().RunFrame();
    auto* overlay = desktop.videoOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->countdownLabel->text(), "5");
    rt().RunFor(2.5);
    EXPECT_EQ(overlay->countdownLabel->text(), "3");
    desktop.Call("PlayRewardAD", "slot"); // one video at a time: the second has none to show
    rt().RunFrame();
    EXPECT_EQ(answers, (std::vector<Answer>{{"OnVideoComplete", "1003"}}));
    EXPECT_EQ(desktop.videoOverlay(), overlay) << "the playing video goes on";
    answers.clear();
    rt().RunFor(2.3);
    EXPECT_TRUE(answers.empty()) << "not before its five seconds";
    rt().RunFor(0.3);
    EXPECT_EQ(answers, (std::vector<Answer>{{"OnVideoComplete", "true"}}));
    rt().RunFrames(2);
    EXPECT_EQ(desktop.videoOverlay(), nullptr);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DesktopHostTest, ClosingARewardedVideoAsksFirstAndForfeitsTheReward) {
    desktop.Call("PlayRewardAD", "slot");
    rt().RunFrame();
    auto* overlay = desktop.videoOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(testsupport::Tap(overlay->closeButton->gameObject()));
    ASSERT_TRUE(overlay->confirming());
    double left = overlay->remaining();
    rt().RunFor(10);
    EXPECT_TRUE(answers.empty()) << "the countdown stands while the question is open";
    EXPECT_DOUBLE_EQ(overlay->remaining(), left);
    EXPECT_TRUE(testsupport::Tap(overlay->keepWatchingButton->gameObject()));
    EXPECT_FALSE(overlay->confirming());
    EXPECT_TRUE(testsupport::Tap(overlay->closeButton->gameObject()));
    EXPECT_TRUE(testsupport::Tap(overlay->quitButton->gameObject()));
    rt().RunFrame();
    EXPECT_EQ(answers, (std::vector<Answer>{{"OnVideoComplete", "0"}}));
}

TEST_F(DesktopHostTest, AFullScreenVideoClosedEarlyStillCountsAsShown) {
    desktop.Call("PlayFullAD", "inter");
    rt().RunFrame();
    ASSERT_NE(desktop.videoOverlay(), nullptr);
    EXPECT_TRUE(testsupport::Tap(desktop.videoOverlay()->closeButton->gameObject()));
    rt().RunFrame();
    EXPECT_EQ(answers, (std::vector<Answer>{{"OnVideoComplete", "true"}}));
}

TEST_F(DesktopHostTest, PurchasesGoThroughTheSandboxConfirmation) {
    struct Case {
        bool confirm;
        std::string result;
    };
    for (const Case& c : {Case{true, "vip_month,0,"}, Case{false, "vip_month,-30002,cancelled"}}) {
        answers.clear();
        desktop.Call("StartPurchase", "vip_month,2");
        rt().RunFrame();
        auto* dialog = desktop.purchaseDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->goodsLabel->text(), "商品：vip_month");
        EXPECT_EQ(dialog->paymentLabel->text(), "支付方式：支付宝");
        desktop.Call("StartPurchase", "other,1");
        rt().RunFrame();
        EXPECT_EQ(answers, (std::vector<Answer>{{"PurchaseResult", "other,-1,another purchase is open"}}));
        answers.clear();
        EXPECT_TRUE(testsupport::Tap((c.confirm ? dialog->confirmButton : dialog->cancelButton)->gameObject()));
        rt().RunFrame();
        EXPECT_EQ(answers, (std::vector<Answer>{{"PurchaseResult", c.result}}));
    }
    answers.clear();
    desktop.Call("StartPurchase", "no-payment-type");
    rt().RunFrame();
    EXPECT_EQ(answers, (std::vector<Answer>{{"PurchaseResult", "no-payment-type,-1,invalid purchase request"}}));
}

} // namespace

namespace {

class DesktopNetworkTest : public hosttest::HostScene {
protected:
    std::vector<Answer> AskNetwork(const std::string& url) {
        host::DesktopHostOptions o;
        o.serverUrl = url;
        host::DesktopHost desktop(o);
        Listen(desktop);
        desktop.Call("ReqNetWork");
        desktop.Call("ReqNetWork"); // asked twice while the check runs: answered twice
        rt().RunUntil([&] { return answers.size() >= 2; }, 200000);
        return answers;
    }
};

TEST_F(DesktopNetworkTest, TheNetworkIsThereWhenTheConfiguredServerAnswers) {
    testsupport::FakeGameServer server;
    EXPECT_EQ(AskNetwork("http://127.0.0.1:" + std::to_string(server.port()) + "/"),
              (std::vector<Answer>{{"NetworkResp", "true"}, {"NetworkResp", "true"}}));
}

TEST_F(DesktopNetworkTest, AServerThatDoesNotAnswerMeansNoNetwork) {
    int port = 0;
    {
        testsupport::FakeGameServer closed; // a port that was free a moment ago
        port = closed.port();
    }
    EXPECT_EQ(AskNetwork("http://127.0.0.1:" + std::to_string(port) + "/"),
              (std::vector<Answer>{{"NetworkResp", "false"}, {"NetworkResp", "false"}}));
}

} // namespace
