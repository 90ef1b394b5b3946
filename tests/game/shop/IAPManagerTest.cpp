#include "game/shop/IAPManager.h"
#include "game/shop/PaymentSelectPanel.h"
#include "game/shop/VIPPurchasePanel.h"

#include "game/app/native/NativeCallback.h"
#include "game/data/config/ChannelData.h"
#include "game/ui/dialogs/CommonConfirm.h"
#include "game/ui/dialogs/Waiting.h"
#include "game/ui/widgets/OnlyOneClickButton.h"

#include "engine/PlayerPrefs.h"

#include "tests/game/shop/ShopScene.h"

#include <gtest/gtest.h>

namespace {

using game::IAPManager;

class IAPManagerTest : public shoptest::ShopScene {
protected:
    IAPManagerTest() : ShopScene(1.0 / 20) {}

    // The buy of `goods` up to the sandbox confirmation, the payment chosen by its default.
    void BuyToSandbox(const std::string& goods) {
        IAPManager::Instance().StartPurchase(goods, false);
        rt().RunUntil([&] { return Window<game::PaymentSelectPanel>() != nullptr; }, 60);
        rt().RunFor(0.5); // its pop-in
        auto* choice = Window<game::PaymentSelectPanel>();
        ASSERT_NE(choice, nullptr) << "the payment choice comes first";
        ASSERT_TRUE(TapButton(choice->btnSure.Get()));
        ASSERT_TRUE(rt().RunUntil([&] { return sandbox() != nullptr; }, 60));
        EXPECT_TRUE(game::Waiting::isShowing());
    }
    bool WaitAnswered() {
        return rt().RunUntil([&] { return !purchaseEvents.empty() && !game::Waiting::isShowing(); }, 400);
    }
    std::string Toast() {
        auto* box = game::InfoBox::last();
        return box && box->info && !box->IsDestroyPending() ? box->info->text() : "";
    }
};

TEST_F(IAPManagerTest, EveryPurchaseOutcomeThroughTheSandboxEndsWithTheOverlayGone) {
    struct Case {
        const char* name;
        // What the host answers once the sandbox is open: the player's tap, or an answer as sent.
        bool confirm, cancel;
        const char* answer;
        bool success;
        const char* seen;
        const char* step;
    };
    const std::vector<Case> cases = {
        {"paid", true, false, nullptr, true, "购买成功", "success"},
        {"cancelled", false, true, nullptr, false, "购买失败", "cancel"},
        {"failure code", false, false, "vip_month,-5001,provider refused", false, "购买失败", "fail"},
        {"delayed delivery", false, false, "vip_month,-30003,late", false, "请在5分钟后重新打开游戏", "fail"},
        {"malformed answer", false, false, "vip_month,zero", false, "购买失败", "fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        purchaseEvents.clear();
        events->records.clear();
        me().membership = 0;
        server.SetUser({{"uid", 4242}, {"level", 24}, {"membership", 0}});
        BuyToSandbox("vip_month");
        if (c.confirm) {
            // The provider's notice reaches the server before the app hears of the payment.
            server.PayOrder("vip_month");
            ASSERT_TRUE(TapButton(sandbox()->confirmButton.Get()));
        } else if (c.cancel) {
            ASSERT_TRUE(TapButton(sandbox()->cancelButton.Get()));
        } else {
            // The provider answered for itself; the sandbox goes without a word.
            game::NativeCallback::Deliver("PurchaseResult", c.answer);
            sandbox()->Detach();
            engine::Destroy(sandbox()->gameObject());
        }
        ASSERT_TRUE(WaitAnswered());
        rt().RunFor(0.5); // a tip or a dialog opens its window
        ASSERT_EQ(purchaseEvents.size(), 1u);
        EXPECT_EQ(purchaseEvents.front(), std::make_pair(std::string("vip_month"), c.success));
        EXPECT_FALSE(game::Waiting::isShowing());
        EXPECT_TRUE(Shows(c.seen) || Toast() == c.seen) << c.seen;
        EXPECT_EQ(Steps("purchase").front(), "start");
        EXPECT_EQ(Steps("purchase").at(1), c.step);
        EXPECT_EQ(me().IsVIP(), c.success) << "only a paid order makes a member, through the key data";
        EXPECT_FALSE(IAPManager::Instance().pending());
        // Clear the screen for the next case.
        for (auto* confirm : root->gameObject()->GetComponentsInChildren<game::CommonConfirm>(true))
            engine::Destroy(confirm->gameObject());
        rt().RunFor(3);
    }
}

TEST_F(IAPManagerTest, AHostThatNeverAnswersFailsThePurchaseAfterTheTimeOut) {
    BuyToSandbox("pack_energy");
    rt().RunFor(IAPManager::kAnswerTimeoutMs / 1000 - 5);
    EXPECT_TRUE(game::Waiting::isShowing()) << "a player may take a while in the payment sheet";
    EXPECT_TRUE(purchaseEvents.empty());
    rt().RunFor(10);
    ASSERT_EQ(purchaseEvents.size(), 1u);
    EXPECT_EQ(purchaseEvents[0], std::make_pair(std::string("pack_energy"), false));
    EXPECT_FALSE(game::Waiting::isShowing());
    EXPECT_EQ(Steps("purchase").back(), "fail");
    // A payment finished after all still delivers through the key data.
    server.PayOrder("pack_energy");
    ASSERT_TRUE(TapButton(sandbox()->confirmButton.Get()));
    ASSERT_TRUE(rt().RunUntil([&] { return purchaseEvents.size() == 2; }, 200));
    EXPECT_TRUE(purchaseEvents[1].second);
    rt().RunFor(1);
    EXPECT_EQ(me().energy, 25);
}

TEST_F(IAPManagerTest, AClosedPaymentChoiceAsksTheHostNothing) {
    IAPManager::Instance().StartPurchase("vip_life", false);
    rt().RunFor(0.5);
    auto* choice = Window<game::PaymentSelectPanel>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(TapButton(choice->btnClose.Get()));
    rt().RunFor(1);
    EXPECT_EQ(sandbox(), nullptr);
    EXPECT_FALSE(game::Waiting::isShowing());
    EXPECT_TRUE(purchaseEvents.empty());
    EXPECT_EQ(Steps("purchase"), std::vector<std::string>{"start"}) << "the start is sent as the choice opens";
    EXPECT_FALSE(IAPManager::Instance().pending());
}

TEST_F(IAPManagerTest, OfflineNothingIsBoughtOrRestored) {
    game::InitMark::Instance().hasNetwork = false;
    IAPManager::Instance().StartPurchase("vip_life", false);
    rt().RunFrames(3);
    EXPECT_EQ(Window<game::PaymentSelectPanel>(), nullptr);
    EXPECT_EQ(Toast(), "无法连接，请检查网络");
    rt().RunFor(3);
    IAPManager::Instance().RestorePurchase();
    rt().RunFrames(3);
    EXPECT_EQ(Toast(), "无法连接，请检查网络");
    EXPECT_TRUE(events->records.empty());
}

TEST_F(IAPManagerTest, RestoreEndsAtOnceHereAndIsCooledDownAcrossRestarts) {
    std::vector<bool> restored;
    game::GameGlobal::Instance().EventManager().OnRestorePurchaseResult.AddListener(
        [&](bool ok) { restored.push_back(ok); });
    IAPManager::Instance().RestorePurchase();
    rt().RunFrames(3);
    EXPECT_EQ(restored, std::vector<bool>{false}) << "no host takes it, so no answer would ever come";
    EXPECT_FALSE(game::Waiting::isShowing());
    EXPECT_EQ(Toast(), "恢复购买失败");
    EXPECT_EQ(Steps("restore_purchase"), (std::vector<std::string>{"start", "fail"}));

    WallAdvance(20);
    rt().RunFor(3);
    IAPManager::Instance().RestorePurchase();
    rt().RunFrames(3);
    EXPECT_EQ(Toast(), "刚刚尝试过恢复，请稍后重试");
    EXPECT_EQ(restored.size(), 1u);

    NewProcess();
    IAPManager::Instance().RestorePurchase();
    rt().RunFrames(3);
    EXPECT_EQ(Toast(), "刚刚尝试过恢复，请稍后重试") << "the last attempt is kept on the device";
    WallAdvance(12);
    IAPManager::Instance().RestorePurchase();
    rt().RunFrames(3);
    EXPECT_EQ(Toast(), "恢复购买失败");
}

TEST_F(IAPManagerTest, ARestoreAnswerOfTheHostRefreshesTheMembership) {
    server.SetUser({{"uid", 4242}, {"isForeverMember", true}});
    game::Waiting::ShowWaiting();
    std::vector<bool> restored;
    game::GameGlobal::Instance().EventManager().OnRestorePurchaseResult.AddListener(
        [&](bool ok) { restored.push_back(ok); });
    game::NativeCallback::Deliver("RestorePurchasesResult", "0,");
    ASSERT_TRUE(rt().RunUntil([&] { return !restored.empty(); }, 200));
    EXPECT_TRUE(restored[0]);
    EXPECT_TRUE(me().isLifeVIP());
    EXPECT_FALSE(game::Waiting::isShowing());
    EXPECT_TRUE(Shows("恢复购买成功"));
}

TEST_F(IAPManagerTest, GoodsAreFoundInTheirListsAndAStoreStartedPurchaseOpensTheirWindow) {
    EXPECT_EQ(IAPManager::isVIPGoods("vip_life"), game::VIPType::Life);
    EXPECT_EQ(IAPManager::isVIPGoods("vip_month"), game::VIPType::Month);
    EXPECT_EQ(IAPManager::isVIPGoods("pack_energy"), game::VIPType::Default);
    EXPECT_EQ(IAPManager::getIapType("vip_life"), "32");
    EXPECT_EQ(IAPManager::getIapType("pack_scholar"), "11");
    EXPECT_EQ(IAPManager::getIapType("pack_hint"), "20");
    EXPECT_EQ(IAPManager::getIapType("nothing"), std::nullopt);

    IAPManager::Instance().StartPurchaseFromAppStore("vip_month");
    rt().RunFrames(5);
    auto* vip = Window<game::VIPPurchasePanel>();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->selectType, game::VIPType::Month);
    EXPECT_NE(Window<game::PaymentSelectPanel>(), nullptr) << "and the purchase starts";
    EXPECT_EQ(Steps("purchase"), std::vector<std::string>{"start"});
}

} // namespace

namespace {

TEST_F(IAPManagerTest, APaidMembershipOnAndroidOffersTheWechatLoginToAPlayerNotBound) {
    game::ChannelData channel;
    channel.channel = game::InitMark::Instance().channel;
    channel.plugin = {"wechat"};
    game::ChannelAsset::config().channels = {channel};
    game::InitMark::Instance().isAndroid = true;
    int logins = 0;
    game::UiHooks::Instance().wechatLogin.Substitute([&] { ++logins; });
    struct Case {
        const char* goods;
        bool offered;
    };
    for (const Case& c : {Case{"pack_energy", false}, Case{"vip_life", true}}) {
        SCOPED_TRACE(c.goods);
        purchaseEvents.clear();
        server.PayOrder(c.goods);
        BuyToSandbox(c.goods);
        ASSERT_TRUE(TapButton(sandbox()->confirmButton.Get()));
        ASSERT_TRUE(WaitAnswered());
        rt().RunFor(0.5);
        auto* ask = Window<game::CommonConfirm>();
        EXPECT_EQ(ask != nullptr, c.offered);
        if (ask) {
            EXPECT_TRUE(Shows("检测到您未登录微信"));
            ASSERT_TRUE(TapButton(ask->btnOk.Get()));
            rt().RunFor(0.5);
        }
        rt().RunFor(3);
    }
    EXPECT_EQ(logins, 1);
}

} // namespace
