#include "game/shop/VIPPurchaseItem.h"

#include "game/shop/PriceText.h"

#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game {

void VIPPurchaseItem::Fields(engine::FieldVisitor& v) {
    v.Field("groupDiscount", groupDiscount);
    v.Field("objCheck", objCheck);
    v.Field("labelName", labelName);
    v.Field("groupTag", groupTag);
    v.Field("labelTag", labelTag);
    v.Field("groupOriginPrice", groupOriginPrice);
    v.Field("labelOriginPrice", labelOriginPrice);
    v.Field("labelRealPrice", labelRealPrice);
    v.Field("button", button);
    v.Enum("type", type, {"Life", "Month", "Cnt", "Default"});
}

void VIPPurchaseItem::SetConf(std::optional<ConfVIP> conf) {
    conf_ = std::move(conf);
    gameObject()->SetActive(conf_.has_value());
    if (!conf_) {
        SetSelected(false);
        return;
    }
    if (labelName) labelName->SetText(conf_->info + "<size=24>特权卡</size>");
    const bool tagged = !conf_->tag.empty();
    if (groupTag) {
        groupTag->gameObject()->SetActive(tagged);
        if (tagged && labelTag) {
            labelTag->SetText(conf_->tag);
            groupTag->sizeDelta = {labelTag->preferredWidth() + 32, 40};
        }
    }
    const bool discounted = conf_->discountPrice < conf_->originPrice;
    if (groupOriginPrice) groupOriginPrice->SetActive(discounted);
    if (discounted && labelOriginPrice) labelOriginPrice->SetText(ShortPrice(conf_->originPrice));
    if (labelRealPrice) labelRealPrice->SetText(ShortPrice(conf_->discountPrice));
}

void VIPPurchaseItem::SetSelected(bool on) {
    if (on == selected_) return;
    selected_ = on;
    if (objCheck) objCheck->SetActive(on);
}

int VIPPurchaseItem::Discount(const ConfVIP& conf) {
    if (conf.originPrice <= 0) return 10;
    const float tenths = conf.discountPrice / conf.originPrice * 10.0f;
    return static_cast<int>(std::nearbyint(tenths));
}

} // namespace game
