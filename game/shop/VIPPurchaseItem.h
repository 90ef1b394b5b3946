#pragma once
// One membership card of the membership window: its name, badge, former and current price, and
// the mark of the chosen card. A card without a record is hidden and cannot be chosen.

#include "game/data/config/ConfRecords.h"
#include "game/data/player/VIPType.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

#include <optional>

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class VIPPurchaseItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> groupDiscount;
    engine::Handle<engine::GameObject> objCheck;
    engine::Handle<engine::Text> labelName;
    engine::Handle<engine::RectTransform> groupTag;
    engine::Handle<engine::Text> labelTag;
    engine::Handle<engine::GameObject> groupOriginPrice;
    engine::Handle<engine::Text> labelOriginPrice;
    engine::Handle<engine::Text> labelRealPrice;
    engine::Handle<engine::Button> button;
    VIPType type = VIPType::Default;

    void Fields(engine::FieldVisitor& v) override;

    const std::optional<ConfVIP>& conf() const { return conf_; }
    void SetConf(std::optional<ConfVIP> conf);
    bool selected() const { return selected_; }
    void SetSelected(bool on);
    // The discount in tenths, halves to even (7.5 gives 8, 8.5 gives 8).
    static int Discount(const ConfVIP& conf);

private:
    std::optional<ConfVIP> conf_;
    bool selected_ = false;
};

} // namespace game
