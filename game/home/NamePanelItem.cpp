#include "game/home/NamePanelItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void NamePanelItem::Fields(engine::FieldVisitor& v) {
    v.Field("nameLabels", nameLabels);
    v.Field("tipLabels", tipLabels);
    v.Field("stateGroup", stateGroup);
}

void NamePanelItem::SetContent(const std::string& name, const std::string& tip, int state) {
    for (size_t i = 0; i < stateGroup.size(); ++i)
        if (stateGroup[i]) stateGroup[i]->SetActive(static_cast<int>(i) == state);
    if (state < 0) return;
    const auto at = static_cast<size_t>(state);
    if (at < nameLabels.size() && nameLabels[at]) nameLabels[at]->SetText(name);
    if (at < tipLabels.size() && tipLabels[at]) tipLabels[at]->SetText(tip);
}

} // namespace game
