/*
 * Picks the label's text by the element's runtime type. Other types and null clear it, so a reused
 * item does not keep its former text.
 */
#include "game/ui/lists/TextListItem.h"

#include "engine/ui/Text.h"

#include <string>

namespace game {

void TextListItem::Fields(engine::FieldVisitor& v) {
    ListViewItem::Fields(v);
    v.Field("label", label);
}

void TextListItem::SetData(ListObjectPtr data) {
    data_ = std::move(data);
    // Counts every bind, even when there is no label.
    ++binds_;
    if (!label) return;
    if (auto* text = dynamic_cast<ListValue<std::string>*>(data_.get())) label->SetText(text->value);
    else if (auto* number = dynamic_cast<ListValue<int>*>(data_.get())) label->SetText(std::to_string(number->value));
    else label->SetText("");
}

} // namespace game
