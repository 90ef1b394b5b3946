#include "game/shop/Showcase/ShopShowcase.h"

#include "game/shop/BoxPanel.h"
#include "game/shop/FullVideoTipPanel.h"
#include "game/shop/PaymentSelectPanel.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/VIPPurchasePanel.h"

#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/window/UIManager.h"

#include "engine/Log.h"

namespace game {

ConfShop ShopShowcase::SampleShop() {
    ConfShop shop;
    shop.membership = {
        {"vip_life", "32", "永久", "超值", 68, 30, "life", 0},
        {"vip_month", "10", "月度", "", 12, 6.8f, "month", 30},
    };
    shop.itemPack.listGiftDouble = {
        {"pack_scholar", "11", {{1, 30}, {2, 10}}, "热卖", 18, 12},
        {"pack_master", "11", {{1, 100000}, {2, 50}}, "", 45, 45},
    };
    shop.itemPack.listGiftSingle = {
        {"pack_energy", "20", {{1, 20}}, "限时", 8, 6},
        {"pack_hint", "20", {{2, 15}}, "", 6, 6},
    };
    return shop;
}

void ShopShowcase::Fields(engine::FieldVisitor& v) {
    v.Field("show", show);
}

void ShopShowcase::Start() {
    auto& mgr = ConfigMgr::Instance();
    if (!mgr.onlineConf) mgr.onlineConf = std::make_unique<OnlineConf>();
    *mgr.onlineConf->iap = SampleShop();
    mgr.onlineConf->openMemberIAP = "true";
    mgr.onlineConf->openItemIAP = "true";
    mgr.onlineConf->fullAdReward = show == "PromptReward";
    InitMark::Instance().hasNetwork = true;
    auto& me = PlayerData::Instance();
    me.energy = 1;
    me.tipCnt = 0;
    me.isForeverMember = show == "VipLife";
    me.membership = show == "VipMonth" ? TimeUtil::ServerTime() + 17 * 86400 + 3600 : 0;
    if (show == "Shop") UIManager::Show<ShopPanel>().Forget();
    else if (show == "VipOffer" || show == "VipMonth" || show == "VipLife") VIPPurchasePanel::Show(VIPType::Month).Forget();
    else if (show == "Payment") PaymentSelectPanel::Show().Forget();
    else if (show == "Box") BoxPanel::Show(BoxPanelData(ItemType::Energy, 2, "DoubleEnergyReward")).Forget();
    else if (show == "BoxDoubled") {
        // A member's tip box: the caption says four times.
        me.isForeverMember = true;
        BoxPanel::Show(BoxPanelData(ItemType::Tip, 1, "DoubleTipReward")).Forget();
    } else if (show == "Prompt" || show == "PromptReward") FullVideoTipPanel::Show();
    else engine::LogError("ShopShowcase: nothing called \"" + show + "\"");
}

} // namespace game
