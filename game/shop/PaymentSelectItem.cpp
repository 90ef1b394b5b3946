#include "game/shop/PaymentSelectItem.h"

#include "engine/ui/Button.h"

namespace game {

void PaymentSelectItem::Fields(engine::FieldVisitor& v) {
    v.Field("imgSelect", imgSelect);
    v.Field("imgUnSelect", imgUnSelect);
    v.Field("button", button);
    v.Enum("type", type);
}

void PaymentSelectItem::SetSelected(bool on) {
    selected_ = on;
    if (imgSelect) imgSelect->SetActive(on);
    if (imgUnSelect) imgUnSelect->SetActive(!on);
}

} // namespace game
