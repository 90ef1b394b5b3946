#pragma once
// One way to pay in the payment choice: its two marks follow whether it is the chosen one.

#include "game/shop/PaymentType.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {
class Button;
}

namespace game {

class PaymentSelectItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> imgSelect;
    engine::Handle<engine::GameObject> imgUnSelect;
    engine::Handle<engine::Button> button;
    PaymentType type = PaymentType::Default;

    void Fields(engine::FieldVisitor& v) override;

    bool selected() const { return selected_; }
    void SetSelected(bool on);

private:
    bool selected_ = false;
};

} // namespace game
