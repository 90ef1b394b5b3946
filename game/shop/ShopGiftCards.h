#pragma once
// The gift-pack cards of the shop: an item line (icon, name, count or the unlimited mark), the
// two-item card and the one-item card, each with its badge, former price and price. Setting a
// card's data redraws it; its buy button starts the purchase of its pack.

#include "game/data/config/ConfRecords.h"
#include "game/data/player/ItemNode.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

// The icon picture of each item kind; a kind without one leaves its icon empty.
const std::map<ItemType, std::string>& ShopIconUrl();

// The badge, the crossed-out former price and the price of a pack, as both cards draw them.
struct ShopPriceParts {
    engine::Handle<engine::RectTransform> groupTag;
    engine::Handle<engine::Text> labelTag;
    engine::Handle<engine::GameObject> groupOriginPrice;
    engine::Handle<engine::Text> labelOriginPrice;
    engine::Handle<engine::Text> labelPrice;

    void Visit(engine::FieldVisitor& v);
    void Draw(const ConfGift& conf);
};

class ShopGiftDoubleItem : public engine::Component {
public:
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> labelName;
    engine::Handle<engine::Text> labelCount;
    engine::Handle<engine::GameObject> imgInifinite;

    void Fields(engine::FieldVisitor& v) override;
    const ItemNode& node() const { return node_; }
    // `asHint`: energy becomes hints of the same count (the player's energy is unlimited).
    void SetNode(ItemNode node, bool asHint);
    // Icon, name and count of an item, shared with the one-item card.
    static void DrawItem(const ItemNode& node, engine::Image* icon, engine::Text* name, engine::Text* count,
                         engine::GameObject* infinite);

private:
    ItemNode node_;
};

class ShopGiftDouble : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Assets/Res/UI/Shop/ShopGiftDouble.prefab";

    std::vector<engine::Handle<ShopGiftDoubleItem>> listItem;
    ShopPriceParts price;
    engine::Handle<engine::Button> btnBuy;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    const ConfGift& data() const { return conf_; }
    void SetData(const ConfGift& conf);
    void OnPurchaseClick();

private:
    ConfGift conf_;
    engine::Subscription click_;
};

class ShopGiftSingle : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Assets/Res/UI/Shop/ShopGiftSingle.prefab";

    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> labelName;
    engine::Handle<engine::Text> labelCount;
    engine::Handle<engine::GameObject> imgInifinite;
    ShopPriceParts price;
    engine::Handle<engine::Button> btnBuy;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    const ConfGift& data() const { return conf_; }
    const ItemNode& item() const { return item_; }
    void SetData(const ConfGift& conf);
    void OnPurchaseClick();

private:
    ConfGift conf_;
    ItemNode item_;
    engine::Subscription click_;
};

} // namespace game
