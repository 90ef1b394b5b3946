#pragma once
// The windows of the shop, the membership, the payment choice and the after-level offers, opened by
// code (see game/ui/window/WindowFile.h).

#include "game/shop/BoxPanel.h"
#include "game/shop/FullVideoTipPanel.h"
#include "game/shop/PaymentSelectPanel.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/VIPPurchasePanel.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using ShopWindows = WindowList<ShopPanel, VIPPurchasePanel, PaymentSelectPanel, BoxPanel, FullVideoTipPanel>;

} // namespace game
