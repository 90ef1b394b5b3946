#include "game/shop/ShopGiftCards.h"

#include "game/shop/IAPManager.h"
#include "game/shop/PriceText.h"

#include "game/app/assets/AssetsManager.h"
#include "game/data/player/PlayerData.h"

#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

const std::map<ItemType, std::string>& ShopIconUrl() {
    static const std::map<ItemType, std::string> urls = {
        {ItemType::Energy, "Assets/Res/Textures/ui/icon_power.png"},
        {ItemType::Tip, "Assets/Res/Textures/ui/icon_bulb_N.png"},
    };
    return urls;
}

void ShopPriceParts::Visit(engine::FieldVisitor& v) {
    v.Field("groupTag", groupTag);
    v.Field("labelTag", labelTag);
    v.Field("groupOriginPrice", groupOriginPrice);
    v.Field("labelOriginPrice", labelOriginPrice);
    v.Field("labelPrice", labelPrice);
}

void ShopPriceParts::Draw(const ConfGift& conf) {
    const bool tagged = !conf.tag.empty();
    if (groupTag) {
        groupTag->gameObject()->SetActive(tagged);
        if (tagged && labelTag) {
            labelTag->SetText(conf.tag);
            groupTag->sizeDelta = {labelTag->preferredWidth() + 32, 40};
        }
    }
    const bool discounted = conf.originPrice > conf.discountPrice;
    if (groupOriginPrice) groupOriginPrice->SetActive(discounted);
    if (discounted && labelOriginPrice) labelOriginPrice->SetText(TwoDecimalPrice(conf.originPrice));
    if (labelPrice) labelPrice->SetText(TwoDecimalPrice(conf.discountPrice));
}

void ShopGiftDoubleItem::Fields(engine::FieldVisitor& v) {
    v.Field("imgIcon", imgIcon);
    v.Field("labelName", labelName);
    v.Field("labelCount", labelCount);
    v.Field("imgInifinite", imgInifinite);
}

void ShopGiftDoubleItem::SetNode(ItemNode node, bool asHint) {
    if (asHint && node.type == ItemType::Energy) node = ItemNode::ParseOneItem(ItemType::Tip, node.count);
    node_ = std::move(node);
    DrawItem(node_, imgIcon.Get(), labelName.Get(), labelCount.Get(), imgInifinite.Get());
}

void ShopGiftDoubleItem::DrawItem(const ItemNode& node, engine::Image* icon, engine::Text* name, engine::Text* count,
                                  engine::GameObject* infinite) {
    if (icon) {
        auto it = ShopIconUrl().find(node.type);
        icon->SetSprite(it == ShopIconUrl().end() ? nullptr : AssetsManager::Load<engine::Sprite>(it->second));
    }
    if (name) name->SetText(node.name);
    if (count) {
        count->gameObject()->SetActive(!node.isInfinite());
        if (!node.isInfinite()) count->SetText("x" + std::to_string(node.count));
    }
    if (infinite) infinite->SetActive(node.isInfinite());
}

void ShopGiftDouble::Fields(engine::FieldVisitor& v) {
    v.Field("listItem", listItem);
    price.Visit(v);
    v.Field("btnBuy", btnBuy);
}

void ShopGiftDouble::Awake() {
    if (btnBuy) click_ = btnBuy->onClick.Subscribe(this, [this] { OnPurchaseClick(); });
}

void ShopGiftDouble::SetData(const ConfGift& conf) {
    conf_ = conf;
    const bool asHint = PlayerData::Instance().IsEnergyInfinite();
    for (size_t i = 0; i < listItem.size() && i < conf.rewards.size(); ++i)
        if (listItem[i])
            listItem[i]->SetNode(ItemNode::ParseOneItem(static_cast<ItemType>(conf.rewards[i].type), conf.rewards[i].count),
                                 asHint);
    price.Draw(conf);
}

void ShopGiftDouble::OnPurchaseClick() {
    IAPManager::Instance().StartPurchase(conf_.goodsID, false);
}

void ShopGiftSingle::Fields(engine::FieldVisitor& v) {
    v.Field("imgIcon", imgIcon);
    v.Field("labelName", labelName);
    v.Field("labelCount", labelCount);
    v.Field("imgInifinite", imgInifinite);
    price.Visit(v);
    v.Field("btnBuy", btnBuy);
}

void ShopGiftSingle::Awake() {
    if (btnBuy) click_ = btnBuy->onClick.Subscribe(this, [this] { OnPurchaseClick(); });
}

void ShopGiftSingle::SetData(const ConfGift& conf) {
    conf_ = conf;
    if (!conf.rewards.empty())
        item_ = ItemNode::ParseOneItem(static_cast<ItemType>(conf.rewards[0].type), conf.rewards[0].count);
    ShopGiftDoubleItem::DrawItem(item_, imgIcon.Get(), labelName.Get(), labelCount.Get(), imgInifinite.Get());
    price.Draw(conf);
}

void ShopGiftSingle::OnPurchaseClick() {
    IAPManager::Instance().StartPurchase(conf_.goodsID, false);
}

} // namespace game
