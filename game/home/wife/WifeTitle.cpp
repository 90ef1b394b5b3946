#include "game/home/wife/WifeTitle.h"

#include "game/home/wife/WifeCell.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void WifeTitle::Fields(engine::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("ItemFather", ItemFather);
    v.Field("StartChildIndex", StartChildIndex);
}

void WifeTitle::UpdateInfo(const std::string& name) {
    if (Name) Name->SetText(name);
}

void WifeTitle::AddChild(WifeCell* cell) {
    if (!cell) return;
    if (ItemFather) cell->gameObject()->SetParent(ItemFather->gameObject(), false);
    StartChildIndex += 1;
    cell->SetWifeTitle(this, StartChildIndex);
}

} // namespace game
