#include "game/shop/ShopComponents.h"

#include "game/shop/AdvertiserController.h"
#include "game/shop/IAPManager.h"
#include "game/shop/PaymentSelectItem.h"
#include "game/shop/ShopGiftCards.h"
#include "game/shop/VIPPurchaseItem.h"
#include "game/shop/Windows.h"

#include "game/ui/window/UiHooks.h"

#include "engine/ComponentRegistry.h"

namespace game {

void RegisterShopComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<AdvertiserController>("AdvertiserController");
    r.Register<PaymentSelectItem>("PaymentSelectItem");
    r.Register<PaymentSelectPanel>("PaymentSelectPanel");
    r.Register<VIPPurchaseItem>("VIPPurchaseItem");
    r.Register<VIPPurchasePanel>("VIPPurchasePanel");
    r.Register<ShopGiftDoubleItem>("ShopGiftDoubleItem");
    r.Register<ShopGiftDouble>("ShopGiftDouble");
    r.Register<ShopGiftSingle>("ShopGiftSingle");
    r.Register<ShopPanel>("ShopPanel");
    r.Register<BoxPanel>("BoxPanel");
    r.Register<FullVideoTipPanel>("FullVideoTipPanel");
}

void InstallShop() {
    IAPManager::InstallHooks();
    UiHooks::Instance().openVipPurchasePanel.Install(
        [](int type) { VIPPurchasePanel::Show(static_cast<VIPType>(type)).Forget(); });
}

} // namespace game
