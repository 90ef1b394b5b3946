#include "game/shop/BoxPanel.h"
#include "game/shop/VIPPurchasePanel.h"

#include "game/ui/widgets/OnlyOneClickButton.h"

#include "tests/game/shop/ShopScene.h"

#include <gtest/gtest.h>

namespace {

using game::BoxPanel;
using game::BoxPanelData;
using game::ItemType;

class BoxPanelTest : public shoptest::ShopScene {
protected:
    BoxPanel* Open(BoxPanelData data) {
        auto open = BoxPanel::Show(std::move(data));
        EXPECT_TRUE(Finish(open));
        rt().RunFrames(2);
        return Window<BoxPanel>();
    }
    bool Press(engine::Button* button) {
        // Past the one-click guard of the last press.
        rt().RunFor(1);
        return TapButton(button);
    }
};

TEST_F(BoxPanelTest, PlainAndDoubledOpeningsGrantReportAndShow) {
    struct Case {
        ItemType type;
        int count;
        bool vip, doubled;
        int granted, reported;
    };
    const std::vector<Case> cases = {
        {ItemType::Energy, 2, false, false, 2, 2},
        {ItemType::Energy, 2, false, true, 4, 4},
        {ItemType::Energy, 2, true, true, 8, 4},
        {ItemType::Tip, 1, true, true, 4, 2},
        {ItemType::Tip, 1, false, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.vip ? " vip" : "") + (c.doubled ? " doubled" : ""));
        me().isForeverMember = c.vip;
        me().energy = 5;
        me().tipCnt = 0;
        rewards.clear();
        videos.clear();
        const size_t reportsBefore = server.Received("game/welfare/got-free-reward").size();
        BoxPanel* box = Open(BoxPanelData(c.type, c.count, c.type == ItemType::Energy ? "DoubleEnergyReward" : "DoubleTipReward"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->labelTip->text(), (c.type == ItemType::Energy ? "体力x" : "提示x") + std::to_string(c.count));
        EXPECT_EQ(box->labelAd->text(), c.vip ? "翻倍x4" : "翻倍x2");
        ASSERT_TRUE(Press(c.doubled ? box->btnDouble.Get() : box->btnNormal.Get()));
        EXPECT_FALSE(box->hooked()) << "no second choice while the first runs";
        ASSERT_TRUE(rt().RunUntil([&] { return !rewards.empty(); }, 300));
        rt().RunFrames(2);
        EXPECT_EQ(Window<BoxPanel>(), nullptr) << "the box closes itself";
        EXPECT_EQ(rewards[0].node.type, c.type);
        EXPECT_EQ(rewards[0].node.count, c.granted);
        EXPECT_FALSE(rewards[0].showDouble);
        EXPECT_EQ(c.type == ItemType::Energy ? me().energy - 5 : me().tipCnt, c.granted);
        EXPECT_EQ(videos.size(), c.doubled ? 1u : 0u);
        ASSERT_TRUE(rt().RunUntil(
            [&] { return server.Received("game/welfare/got-free-reward").size() == reportsBefore + 1; }, 200));
        auto report = server.Received("game/welfare/got-free-reward").back();
        EXPECT_EQ(report.Field("num"), std::to_string(c.reported));
        EXPECT_EQ(report.Field("isVideo"), c.doubled ? "True" : "False");
        EXPECT_EQ(report.Field("type"), c.type == ItemType::Energy ? "energy" : "tipCnt");
    }
}

TEST_F(BoxPanelTest, AVideoNotWatchedLeavesTheBoxWaitingWithItsButtons) {
    videoAnswers = {false};
    BoxPanel* box = Open(BoxPanelData(ItemType::Energy, 2, "DoubleEnergyReward"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Press(box->btnDouble.Get()));
    ASSERT_TRUE(Press(box->btnNormal.Get())) << "a tap during the video";
    rt().RunFor(2);
    EXPECT_TRUE(rewards.empty()) << "the tap during the video was ignored";
    EXPECT_TRUE(box->hooked());
    EXPECT_FALSE(box->isPlaying());
    ASSERT_TRUE(Press(box->btnNormal.Get()));
    ASSERT_TRUE(rt().RunUntil([&] { return !rewards.empty(); }, 300));
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].node.count, 2);
}

TEST_F(BoxPanelTest, TheBubbleLeadsToTheLifeCardAndGoesOnceThePlayerIsAMember) {
    conf().openMemberIAP = "true";
    BoxPanel* box = Open(BoxPanelData(ItemType::Tip, 1, "DoubleTipReward"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Active(box->tipVip.Get()));
    ASSERT_TRUE(Press(box->btnBubble.Get()));
    auto* vip = Window<game::VIPPurchasePanel>();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->selectType, game::VIPType::Life);
    EXPECT_NE(Window<BoxPanel>(), nullptr) << "the box stays open beneath";
    // A purchase made there reads the new membership in.
    me().ParseUserData({{"isForeverMember", true}});
    rt().RunFrames(1);
    EXPECT_FALSE(Active(box->tipVip.Get()));
    EXPECT_EQ(box->labelAd->text(), "翻倍x4");
}

} // namespace
