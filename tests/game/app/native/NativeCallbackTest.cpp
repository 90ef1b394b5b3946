#include "game/app/native/AppManager.h"
#include "game/app/native/NativeCallback.h"
#include "game/app/native/NativeInterface.h"

#include "tests/game/app/native/NativeScene.h"

#include <gtest/gtest.h>

namespace {

using game::NativeCallback;
using game::NativeInterface;

class NativeCallbackTest : public nativetest::NativeScene {
protected:
    NativeCallbackTest() {
        auto& r = NativeCallback::routes();
        r.noNetworkConfirm.Substitute([this] { seen.push_back("noNetwork"); });
        r.onSDKLogin.Substitute([this](const std::string& p) { seen.push_back("login " + p); });
        r.onWechatLoginResult.Substitute([this](const std::string& p) { seen.push_back("wechat " + p); });
        r.networkCheck.Substitute([this] { seen.push_back("heartbeat"); });
        r.onVideoComplete.Substitute([this](const std::string& p) { seen.push_back("video " + p); });
        r.purchaseResult.Substitute([this](const std::string& g, int code, const std::string& m) {
            seen.push_back("purchase " + g + "|" + std::to_string(code) + "|" + m);
        });
        r.startPurchaseFromAppStore.Substitute(
            [this](const std::string& g) { seen.push_back("appstore " + g); });
        r.restorePurchasesResult.Substitute([this](int code, const std::string& m) {
            seen.push_back("restore " + std::to_string(code) + "|" + m);
        });
    }
    // The host sends the message; it arrives between frames.
    std::vector<std::string> Answer(const std::string& message, const std::string& payload) {
        seen.clear();
        scripted->Send(message, payload);
        rt().RunFrame();
        return seen;
    }
    std::vector<std::string> seen;
};

TEST_F(NativeCallbackTest, EachAnswerReachesItsOwner) {
    struct Case {
        const char* message;
        const char* payload;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"noNetworkResp", "", {"noNetwork"}},
        {"UserLoginResult", R"({"uniqueId":"u"})", {R"(login {"uniqueId":"u"})"}},
        {"WechatLoginResult", R"({"error":"-20006"})", {R"(wechat {"error":"-20006"})"}},
        {"OnVideoComplete", "40004", {"video 40004"}},
        {"PurchaseResult", "gift_1,0,", {"purchase gift_1|0|"}},
        {"PurchaseResult", "gift_1,-30002,cancelled, by the player", {"purchase gift_1|-30002|cancelled"}},
        {"StartPurchaseFromAppStore", "vip_life", {"appstore vip_life"}},
        {"RestorePurchasesResult", "0,done", {"restore 0|done"}},
        // Malformed answers are failures, never crashes.
        {"PurchaseResult", "gift_1,0", {"purchase gift_1|-1|malformed purchase answer"}},
        {"PurchaseResult", "gift_1,ok,message", {"purchase gift_1|-1|malformed purchase answer"}},
        {"PurchaseResult", "gift_1,99999999999,m", {"purchase gift_1|-1|malformed purchase answer"}},
        {"PurchaseResult", "gift_1, 0,m", {"purchase gift_1|-1|malformed purchase answer"}},
        {"PurchaseResult", "", {"purchase |-1|malformed purchase answer"}},
        {"RestorePurchasesResult", "x,y", {"restore -1|malformed restore answer"}},
        {"RestorePurchasesResult", "0", {"restore -1|malformed restore answer"}},
        {"NoSuchMessage", "whatever", {}},
        {"onpermission", "true", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Answer(c.message, c.payload), c.expected) << c.message << " " << c.payload;
}

TEST_F(NativeCallbackTest, AnswersArriveInSendingOrderOnTheMainThreadQueue) {
    scripted->Send("OnVideoComplete", "1");
    scripted->Send("UserLoginResult", "2");
    scripted->Send("OnVideoComplete", "3");
    EXPECT_TRUE(seen.empty());
    rt().RunFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"video 1", "login 2", "video 3"}));
}

TEST_F(NativeCallbackTest, NetworkAnswersClearTheFlagAndRunAHeartbeatOnceTheSdkIsUp) {
    auto& mark = game::InitMark::Instance();
    mark.hasNetwork = true;
    mark.isSDKInit = false;
    EXPECT_TRUE(Answer("NetworkResp", "false").empty());
    EXPECT_FALSE(mark.hasNetwork);
    mark.isSDKInit = true;
    mark.hasNetwork = true;
    EXPECT_EQ(Answer("NetworkResp", "false"), std::vector<std::string>{"heartbeat"});
    EXPECT_FALSE(mark.hasNetwork);
    mark.hasNetwork = false;
    EXPECT_EQ(Answer("NetworkResp", "true"), std::vector<std::string>{"heartbeat"});
    EXPECT_FALSE(mark.hasNetwork) << "the heartbeat decides";
}

TEST_F(NativeCallbackTest, APermissionAnswerRunsItsRequestOnceAndASecondIsIgnored) {
    std::vector<bool> answers;
    NativeInterface::CheckPermission([&](bool granted) { answers.push_back(granted); });
    Answer("onPermission", "yes");
    Answer("onPermission", "true");
    EXPECT_EQ(answers, std::vector<bool>{false}) << "any text but \"true\" is a refusal; the repeat is ignored";
    NativeInterface::CheckPermission([&](bool granted) { answers.push_back(granted); });
    Answer("onPermission", "true");
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(NativeCallbackTest, ACustomerServiceLaunchThatFailedShowsTheHostsNotice) {
    TakeCalls();
    Answer("LaunchMiniProgramResult", "true");
    EXPECT_TRUE(TakeCalls().empty());
    Answer("LaunchMiniProgramResult", "false");
    EXPECT_EQ(TakeCalls(), (std::vector<host::HostCall>{{"ShowCSAlert", {}}}));
}

TEST_F(NativeCallbackTest, WithoutTheCallbackObjectAnswersAreDroppedNotFatal) {
    engine::Destroy(NativeInterface::gameObject());
    rt().RunFrame();
    EXPECT_TRUE(Answer("OnVideoComplete", "true").empty());
}

} // namespace
