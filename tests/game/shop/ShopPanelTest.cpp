#include "game/shop/PaymentSelectPanel.h"
#include "game/shop/ShopGiftCards.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/Windows.h"

#include "game/core/GameGlobal.h"
#include "game/ui/window/UIManager.h"

#include "tests/game/shop/ShopScene.h"
#include "tests/support/DeclaredWindows.h"

#include <gtest/gtest.h>

namespace {

using game::ShopPanel;

class ShopPanelTest : public shoptest::ShopScene {
protected:
    ShopPanel* Open() {
        auto open = game::UIManager::Show<ShopPanel>();
        EXPECT_TRUE(Finish(open));
        rt().RunFrames(3);
        return Window<ShopPanel>();
    }
    template <class Card>
    std::vector<Card*> Cards(engine::GameObject* group) {
        std::vector<Card*> out;
        for (int i = 0; i < group->childCount(); ++i)
            if (!group->GetChild(i)->IsDestroyPending())
                if (auto* card = group->GetChild(i)->GetComponent<Card>()) out.push_back(card);
        return out;
    }
    static std::vector<std::string> Goods(const auto& cards) {
        std::vector<std::string> out;
        for (auto* c : cards) out.push_back(c->data().goodsID);
        return out;
    }
};

TEST(ShopWindows, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::ShopWindows>(uitest::ProjectRoot());
    for (const char* card : {game::ShopGiftDouble::kPrefabPath, game::ShopGiftSingle::kPrefabPath})
        EXPECT_TRUE(std::filesystem::exists(uitest::ProjectRoot() / card)) << card;
}

TEST_F(ShopPanelTest, ThePacksOfTheOnlineConfigurationInTheirOrderWithTheirPrices) {
    ShopPanel* shop = Open();
    ASSERT_NE(shop, nullptr);
    auto combos = Cards<game::ShopGiftDouble>(shop->groupDouble.Get());
    auto singles = Cards<game::ShopGiftSingle>(shop->groupSingle.Get());
    EXPECT_EQ(Goods(combos), (std::vector<std::string>{"pack_scholar", "pack_master"}));
    EXPECT_EQ(Goods(singles), (std::vector<std::string>{"pack_energy", "pack_hint"}));
    EXPECT_EQ(shop->groupAll->sizeDelta, ShopPanel::kBodyBoth);
    ASSERT_EQ(combos.size(), 2u);
    auto& scholar = *combos[0];
    EXPECT_EQ(scholar.price.labelPrice->text(), "¥ 12.00");
    EXPECT_TRUE(Active(scholar.price.groupOriginPrice.Get()));
    EXPECT_EQ(scholar.price.labelOriginPrice->text(), "¥ 18.00");
    EXPECT_EQ(scholar.price.labelTag->text(), "热卖");
    EXPECT_EQ(scholar.listItem[0]->labelCount->text(), "x30");
    EXPECT_EQ(scholar.listItem[1]->node().name, "提示");
    auto& master = *combos[1];
    EXPECT_FALSE(Active(master.price.groupOriginPrice.Get())) << "equal prices show no former price";
    EXPECT_FALSE(Active(master.price.groupTag->gameObject()));
    EXPECT_TRUE(Active(master.listItem[0]->imgInifinite.Get())) << "100000 and more is unlimited";
    EXPECT_FALSE(Active(master.listItem[0]->labelCount->gameObject()));
    EXPECT_EQ(singles[1]->item().type, game::ItemType::Tip);
    EXPECT_TRUE(ShopPanel::isShowed());

    ASSERT_TRUE(TapButton(singles[0]->btnBuy.Get()));
    EXPECT_NE(Window<game::PaymentSelectPanel>(), nullptr);
}

TEST_F(ShopPanelTest, UnlimitedEnergyShowsCombosOnlyWithTheirEnergyAsHints) {
    me().energy = 100001;
    ShopPanel* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->groupAll->sizeDelta, ShopPanel::kBodyCombosOnly);
    EXPECT_TRUE(Cards<game::ShopGiftSingle>(shop->groupSingle.Get()).empty());
    auto combos = Cards<game::ShopGiftDouble>(shop->groupDouble.Get());
    ASSERT_EQ(combos.size(), 2u);
    EXPECT_EQ(combos[0]->listItem[0]->node().type, game::ItemType::Tip);
    EXPECT_EQ(combos[0]->listItem[0]->node().count, 30);
    EXPECT_EQ(combos[0]->listItem[0]->labelName->text(), "提示");
    // The energy state changes while the shop is open: the layout follows.
    me().energy = 5;
    game::GameGlobal::Instance().EventManager().OnUserDataChange.Invoke();
    rt().RunFor(0.5);
    EXPECT_EQ(shop->groupAll->sizeDelta, ShopPanel::kBodyBoth);
    EXPECT_EQ(Cards<game::ShopGiftSingle>(shop->groupSingle.Get()).size(), 2u);
}

TEST_F(ShopPanelTest, TwoUserDataChangesInARowShowEveryPackOnce) {
    ShopPanel* shop = Open();
    ASSERT_NE(shop, nullptr);
    auto& change = game::GameGlobal::Instance().EventManager().OnUserDataChange;
    change.Invoke();
    rt().RunFrames(1);
    change.Invoke();
    rt().RunFor(0.5);
    EXPECT_EQ(Goods(Cards<game::ShopGiftDouble>(shop->groupDouble.Get())),
              (std::vector<std::string>{"pack_scholar", "pack_master"}));
    EXPECT_EQ(Goods(Cards<game::ShopGiftSingle>(shop->groupSingle.Get())),
              (std::vector<std::string>{"pack_energy", "pack_hint"}));
}

TEST_F(ShopPanelTest, APackWithFewerRewardsThanItsCardIsLeftOut) {
    conf().iap->itemPack.listGiftDouble[0].rewards.resize(1);
    conf().iap->itemPack.listGiftSingle[1].rewards.clear();
    ShopPanel* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Goods(Cards<game::ShopGiftDouble>(shop->groupDouble.Get())), std::vector<std::string>{"pack_master"});
    EXPECT_EQ(Goods(Cards<game::ShopGiftSingle>(shop->groupSingle.Get())), std::vector<std::string>{"pack_energy"});
}

TEST_F(ShopPanelTest, ASuccessfulPurchaseClosesTheShopAndTheRestoreButtonHidesOnAndroid) {
    game::InitMark::Instance().isAndroid = true;
    ShopPanel* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(Active(shop->btnRecoverBought->gameObject()));
    auto& events = game::GameGlobal::Instance().EventManager();
    events.OnPurchaseResult.Invoke("pack_energy", false);
    rt().RunFrames(2);
    EXPECT_NE(Window<ShopPanel>(), nullptr);
    events.OnPurchaseResult.Invoke("pack_energy", true);
    rt().RunFrames(2);
    EXPECT_EQ(Window<ShopPanel>(), nullptr);
}

} // namespace
