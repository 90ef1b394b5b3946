#include "game/puzzle/IdiomWord.h"

#include "game/puzzle/WordDetail.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void IdiomWord::Fields(engine::FieldVisitor& v) {
    ListViewItem::Fields(v);
    v.Field("wordLabel", wordLabel);
    v.Field("button", button);
}

void IdiomWord::Awake() {
    if (button) click_ = button->onClick.Subscribe(this, [this] { OnClick().Forget(); });
}

void IdiomWord::SetData(ListObjectPtr value) {
    data_ = std::move(value);
    auto* text = dynamic_cast<ListValue<std::string>*>(data_.get());
    data = text ? text->value : std::string();
    if (text && wordLabel) wordLabel->SetText(data);
}

engine::Task<void> IdiomWord::OnClick() {
    if (data.empty()) co_return;
    auto shown = WordDetail::Show(data);
    co_await shown;
}

} // namespace game
