#include "game/shop/IAPManager.h"
#include "game/shop/PaymentSelectPanel.h"
#include "game/shop/VIPPurchaseItem.h"
#include "game/shop/VIPPurchasePanel.h"

#include "game/core/GameGlobal.h"

#include "tests/game/shop/ShopScene.h"

#include <gtest/gtest.h>

namespace {

using game::VIPPurchasePanel;
using game::VIPType;

class VIPPurchasePanelTest : public shoptest::ShopScene {
protected:
    VIPPurchasePanel* Open(VIPType type) {
        auto open = VIPPurchasePanel::Show(type);
        EXPECT_TRUE(Finish(open));
        rt().RunFrames(2);
        return Window<VIPPurchasePanel>();
    }
    static bool Marked(VIPPurchasePanel* p, VIPType type) {
        auto& item = p->listItem[static_cast<size_t>(type)];
        return item->selected() && item->objCheck->activeSelf();
    }
};

TEST_F(VIPPurchasePanelTest, ANonMemberSeesTheCardsWithThePreselectedOneMarked) {
    VIPPurchasePanel* p = Open(VIPType::Month);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Active(p->groupTitle.Get()));
    EXPECT_FALSE(Active(p->groupLeftTime.Get()));
    EXPECT_TRUE(Active(p->groupBuy.Get()));
    EXPECT_TRUE(Marked(p, VIPType::Month));
    EXPECT_FALSE(Marked(p, VIPType::Life));
    EXPECT_EQ(p->labelBtn->text(), "购买月度特权");
    auto& life = *p->listItem[0];
    EXPECT_EQ(life.labelName->text(), "永久<size=24>特权卡</size>");
    EXPECT_EQ(life.labelRealPrice->text(), "¥ 30");
    EXPECT_TRUE(Active(life.groupOriginPrice.Get()));
    EXPECT_EQ(life.labelOriginPrice->text(), "¥ 68");
    auto& month = *p->listItem[1];
    EXPECT_EQ(month.labelRealPrice->text(), "¥ 6.8");
    EXPECT_FALSE(Active(month.groupTag->gameObject())) << "no badge text, no badge";
    EXPECT_EQ(game::VIPPurchaseItem::Discount(conf().iap->membership[0]), 4);
    EXPECT_TRUE(VIPPurchasePanel::isShowed());

    ASSERT_TRUE(TapButton(life.button.Get()));
    EXPECT_TRUE(Marked(p, VIPType::Life));
    EXPECT_FALSE(Marked(p, VIPType::Month));
    EXPECT_EQ(p->labelBtn->text(), "购买永久特权");
    ASSERT_TRUE(TapButton(p->btnBuy.Get()));
    rt().RunFrames(2);
    EXPECT_NE(Window<game::PaymentSelectPanel>(), nullptr) << "the buy starts the life card's purchase";
}

TEST_F(VIPPurchasePanelTest, MembersSeeTheirDaysLeftOrTheLifeMembership) {
    struct Case {
        const char* name;
        bool life;
        int64_t endFromNow;
        const char* left;
        bool cards;
    };
    const std::vector<Case> cases = {
        {"life", true, 0, "您已拥有永久特权", false},
        {"30 days ahead", false, 30 * 86400, "您的特权剩余31天", true},
        {"one second ahead", false, 1, "您的特权剩余1天", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        me().isForeverMember = c.life;
        me().membership = c.life ? 0 : game::TimeUtil::ServerTime() + c.endFromNow;
        VIPPurchasePanel* p = Open(VIPType::Month);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(Active(p->groupTitle.Get()));
        EXPECT_TRUE(Active(p->groupLeftTime.Get()));
        EXPECT_EQ(p->labelLeftTime->text(), c.left);
        EXPECT_EQ(Active(p->labelEndTime->gameObject()), !c.life);
        EXPECT_EQ(Active(p->groupBuy.Get()), c.cards);
        EXPECT_EQ(p->groupAll->sizeDelta, c.life ? VIPPurchasePanel::kBodyLife : VIPPurchasePanel::kBodyWithCards);
        if (c.life) {
            EXPECT_EQ(p->selectType, VIPType::Default) << "no card is marked for a life member";
        } else {
            EXPECT_NE(p->labelEndTime->text().find("到期时间:"), std::string::npos);
        }
        engine::Destroy(p->gameObject());
        rt().RunFrames(2);
    }
    EXPECT_EQ(VIPPurchasePanel::DaysLeft(1000 + 30 * 86400, 1000), 31);
    EXPECT_EQ(VIPPurchasePanel::DaysLeft(1001, 1000), 1);
}

TEST_F(VIPPurchasePanelTest, AMonthThatEndsWhileOpenTurnsBackToTheCards) {
    me().membership = game::TimeUtil::ServerTime() + 3;
    VIPPurchasePanel* p = Open(VIPType::Month);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Active(p->groupLeftTime.Get()));
    WallAdvance(4);
    rt().RunFrames(2);
    EXPECT_FALSE(Active(p->groupLeftTime.Get()));
    EXPECT_TRUE(Active(p->groupTitle.Get()));
    EXPECT_EQ(p->nextRefreshTime, -1);
}

TEST_F(VIPPurchasePanelTest, OnlyTheCardsTheWindowHasAreFilled) {
    conf().iap->membership.resize(1);
    VIPPurchasePanel* p = Open(VIPType::Month);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(Active(p->listItem[1]->gameObject())) << "a card without a record is hidden";
    EXPECT_EQ(p->selectType, VIPType::Default) << "and cannot be chosen";
    ASSERT_TRUE(TapButton(p->btnBuy.Get()));
    EXPECT_EQ(Window<game::PaymentSelectPanel>(), nullptr) << "nothing chosen, nothing bought";
    engine::Destroy(p->gameObject());
    rt().RunFrames(2);
    auto third = conf().iap->membership[0];
    conf().iap->membership = {third, third, third};
    p = Open(VIPType::Life);
    EXPECT_TRUE(Active(p->listItem[1]->gameObject()));
    EXPECT_EQ(p->listItem.size(), 2u);
}

TEST_F(VIPPurchasePanelTest, ASuccessfulPurchaseClosesTheWindowAndAFailedOneDoesNot) {
    VIPPurchasePanel* p = Open(VIPType::Life);
    ASSERT_NE(p, nullptr);
    auto& events = game::GameGlobal::Instance().EventManager();
    events.OnPurchaseResult.Invoke("vip_life", false);
    rt().RunFrames(2);
    EXPECT_NE(Window<VIPPurchasePanel>(), nullptr);
    events.OnPurchaseResult.Invoke("pack_energy", true);
    rt().RunFrames(2);
    EXPECT_EQ(Window<VIPPurchasePanel>(), nullptr);
}

} // namespace
