#pragma once
// Stages one shop window over a shop of our own, so the launcher can screenshot it:
// "--window Sample --window Shop/Showcase/Shop" (or VipOffer, VipMonth, VipLife, Payment, Box,
// BoxDoubled, Prompt, PromptReward). It changes the player's record of the data folder it runs on.

#include "engine/Component.h"

#include <string>

namespace game {

struct ConfShop;

class ShopShowcase : public engine::Component {
public:
    std::string show;

    // The goods the showcases and the tests sell: a life and a month card, two combos, two singles.
    static ConfShop SampleShop();

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace game
