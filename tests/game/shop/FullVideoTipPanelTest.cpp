#include "game/shop/FullVideoTipPanel.h"
#include "game/shop/VIPPurchasePanel.h"
#include "game/shop/ads/VideoManager.h"

#include "game/core/GameGlobal.h"
#include "game/ui/dialogs/InfoBox.h"

#include "tests/game/shop/ShopScene.h"

#include <gtest/gtest.h>

namespace {

using game::FullVideoTipPanel;

class FullVideoTipPanelTest : public shoptest::ShopScene {
protected:
    FullVideoTipPanelTest() {
        // The desktop host plays a full-screen video as a short countdown and reports it shown.
        game::VideoManager::ListenToHost();
        game::VideoManager::Init();
        game::VideoManager::StartLoad("");
        rt().RunFrames(2);
    }
    FullVideoTipPanel* Open(bool rewardForm) {
        conf().fullAdReward = rewardForm;
        FullVideoTipPanel::Show();
        rt().RunFor(1);
        return Window<FullVideoTipPanel>();
    }
    engine::GameObject* Part(FullVideoTipPanel* p, const char* path) { return p->gameObject()->FindChild(path); }
    engine::Button* RewardButton(FullVideoTipPanel* p) {
        return Part(p, FullVideoTipPanel::kRewardButton)->GetComponent<engine::Button>();
    }
    int FullVideos() const {
        int n = 0;
        for (auto& r : events->records)
            if (r["event"] == "full_video" && r["properties"]["step"] == "try") ++n;
        return n;
    }
    bool Gone() {
        rt().RunFrames(2);
        return Window<FullVideoTipPanel>() == nullptr;
    }
};

TEST_F(FullVideoTipPanelTest, ThePlainFormPlaysTheVideoOnceWhenClosed) {
    FullVideoTipPanel* p = Open(false);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Active(Part(p, FullVideoTipPanel::kNormalGroup)));
    EXPECT_FALSE(Active(Part(p, FullVideoTipPanel::kRewardGroup)));
    ASSERT_TRUE(TapButton(p->btnClose.Get()));
    EXPECT_TRUE(Gone());
    rt().RunFor(6);
    EXPECT_EQ(FullVideos(), 1);
}

TEST_F(FullVideoTipPanelTest, TheRewardFormGivesOneEnergyForAWatchedVideoAndNothingWhenDeclined) {
    FullVideoTipPanel* p = Open(true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Active(Part(p, FullVideoTipPanel::kRewardGroup)));
    EXPECT_NE(Part(p, FullVideoTipPanel::kTipLabel)->GetComponent<engine::Text>()->text().find("5秒"), std::string::npos);
    ASSERT_TRUE(TapButton(p->btnReject.Get()));
    EXPECT_TRUE(Gone());
    EXPECT_EQ(FullVideos(), 0);
    EXPECT_EQ(me().energy, 5);

    p = Open(true);
    ASSERT_TRUE(TapButton(RewardButton(p)));
    ASSERT_TRUE(rt().RunUntil([&] { return Window<FullVideoTipPanel>() == nullptr; }, 600));
    EXPECT_EQ(FullVideos(), 1);
    EXPECT_EQ(me().energy, 6);
    ASSERT_TRUE(rt().RunUntil([&] { return !server.Received("game/welfare/full-ad-reward").empty(); }, 200));
    rt().RunFor(1);
    EXPECT_EQ(server.Received("game/welfare/full-ad-reward").size(), 1u);
    EXPECT_EQ(server.Received("game/welfare/full-ad-reward")[0].Field("uid"), "4242");
}

TEST_F(FullVideoTipPanelTest, AVideoNotShownLeavesTheRewardFormOpenWithNothingGiven) {
    me().isForeverMember = true; // members are shown no full-screen video
    FullVideoTipPanel* p = Open(true);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(TapButton(RewardButton(p)));
    rt().RunFor(1);
    EXPECT_NE(Window<FullVideoTipPanel>(), nullptr);
    EXPECT_TRUE(RewardButton(p)->interactable);
    EXPECT_EQ(me().energy, 5);
}

TEST_F(FullVideoTipPanelTest, APurchaseThatMakesAMemberClosesItAndAFailedOneDoesNot) {
    FullVideoTipPanel* p = Open(false);
    ASSERT_NE(p, nullptr);
    auto& events = game::GameGlobal::Instance().EventManager();
    events.OnPurchaseResult.Invoke("pack_energy", false);
    EXPECT_FALSE(Gone());
    events.OnPurchaseResult.Invoke("pack_energy", true);
    EXPECT_FALSE(Gone()) << "bought something, still no member";
    me().isForeverMember = true;
    events.OnRestorePurchaseResult.Invoke(false);
    EXPECT_TRUE(Gone()) << "the flag of the event is not what counts";
}

TEST_F(FullVideoTipPanelTest, BecomingAMemberOpensTheLifeCardOrSaysItIsNotOpenYet) {
    FullVideoTipPanel* p = Open(false);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(TapButton(p->btnTobeVIP.Get()));
    rt().RunFrames(3);
    auto* vip = Window<game::VIPPurchasePanel>();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->selectType, game::VIPType::Life);
    EXPECT_NE(Window<FullVideoTipPanel>(), nullptr);
    engine::Destroy(vip->gameObject());
    conf().iap->membership.clear();
    rt().RunFor(1);
    ASSERT_TRUE(TapButton(p->btnTobeVIP.Get()));
    EXPECT_TRUE(Shows("会员功能暂未开放，敬请期待"));
}

TEST(FullVideoTipPanelGoods, TheLifeCardIsFoundWhereverItStands) {
    game::ConfShop shop;
    EXPECT_EQ(FullVideoTipPanel::GetLifeVIPGoodsID(&shop), std::nullopt);
    shop.membership = {{"m", "10", "月度", "", 12, 6, "month", 30}, {"l", "32", "永久", "", 68, 30, "life", 0}};
    EXPECT_EQ(FullVideoTipPanel::GetLifeVIPGoodsID(&shop), "l");
    shop.membership[1].basis = "year";
    EXPECT_EQ(FullVideoTipPanel::GetLifeVIPGoodsID(&shop), "m");
}

} // namespace
