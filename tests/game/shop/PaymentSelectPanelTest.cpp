#include "game/shop/PaymentSelectItem.h"
#include "game/shop/PaymentSelectPanel.h"

#include "engine/PlayerPrefs.h"

#include "tests/game/shop/ShopScene.h"

#include <gtest/gtest.h>

namespace {

using game::PaymentSelectPanel;
using game::PaymentType;

class PaymentSelectPanelTest : public shoptest::ShopScene {
protected:
    engine::Task<std::optional<PaymentType>> Ask() {
        auto ask = PaymentSelectPanel::Show();
        rt().RunFrames(3);
        return ask;
    }
    game::PaymentSelectItem* Entry(PaymentType type) {
        for (auto& item : Window<PaymentSelectPanel>()->listItems)
            if (item->type == type) return item.Get();
        return nullptr;
    }
    static std::string Stored() { return engine::PlayerPrefs::GetString(PaymentSelectPanel::kDefaultKey, "none"); }
};

TEST_F(PaymentSelectPanelTest, TheLastConfirmedWayIsChosenFirstAndClosingChangesNothing) {
    auto first = Ask();
    ASSERT_NE(Window<PaymentSelectPanel>(), nullptr);
    EXPECT_TRUE(Entry(PaymentType::Alipay)->selected()) << "a new device starts on Alipay";
    EXPECT_TRUE(Active(Entry(PaymentType::Alipay)->imgSelect.Get()));
    EXPECT_FALSE(Active(Entry(PaymentType::WechatPay)->imgSelect.Get()));
    ASSERT_TRUE(TapButton(Window<PaymentSelectPanel>()->btnSure.Get()));
    ASSERT_TRUE(Finish(first));
    EXPECT_EQ(first.Result(), PaymentType::Alipay);
    EXPECT_EQ(Stored(), "Alipay");

    rt().RunFor(1);
    auto second = Ask();
    ASSERT_TRUE(TapButton(Entry(PaymentType::WechatPay)->button.Get()));
    EXPECT_TRUE(Active(Entry(PaymentType::WechatPay)->imgSelect.Get()));
    EXPECT_FALSE(Active(Entry(PaymentType::Alipay)->imgSelect.Get()));
    rt().RunFor(1);
    ASSERT_TRUE(TapButton(Window<PaymentSelectPanel>()->btnSure.Get()));
    ASSERT_TRUE(Finish(second));
    EXPECT_EQ(second.Result(), PaymentType::WechatPay);
    EXPECT_EQ(Stored(), "WechatPay");

    NewProcess();
    auto third = Ask();
    EXPECT_TRUE(Entry(PaymentType::WechatPay)->selected()) << "kept across a restart";
    ASSERT_TRUE(TapButton(Entry(PaymentType::Alipay)->button.Get()));
    rt().RunFor(1);
    ASSERT_TRUE(TapButton(Window<PaymentSelectPanel>()->btnClose.Get()));
    ASSERT_TRUE(Finish(third));
    EXPECT_EQ(third.Result(), std::nullopt);
    EXPECT_EQ(Stored(), "WechatPay");
}

TEST_F(PaymentSelectPanelTest, ASecondAskWhileOneWaitsYieldsNoneAndOneConfirmStartsOnePurchase) {
    auto first = Ask();
    auto second = Ask();
    ASSERT_TRUE(Finish(second, 5));
    EXPECT_EQ(second.Result(), std::nullopt);
    EXPECT_EQ(root->gameObject()->GetComponentsInChildren<PaymentSelectPanel>(true).size(), 1u);
    ASSERT_TRUE(TapButton(Window<PaymentSelectPanel>()->btnSure.Get()));
    ASSERT_TRUE(Finish(first));
    EXPECT_EQ(first.Result(), PaymentType::Alipay);
}

TEST_F(PaymentSelectPanelTest, AWindowGoneWithoutAnAnswerCountsAsClosed) {
    auto ask = Ask();
    engine::Destroy(Window<PaymentSelectPanel>()->gameObject());
    ASSERT_TRUE(Finish(ask, 30));
    EXPECT_EQ(ask.Result(), std::nullopt);
    EXPECT_FALSE(PaymentSelectPanel::pending());
    engine::PlayerPrefs::SetString(PaymentSelectPanel::kDefaultKey, "Cash");
    EXPECT_EQ(PaymentSelectPanel::GetDefaultType(), PaymentType::Alipay) << "a kept name that is no way to pay";
}

} // namespace
