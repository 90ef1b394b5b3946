#include "game/poem/PoemFailConfirmLayer.h"

#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/poem/PoemSentenceData.h"

namespace game {

void PoemFailConfirmLayer::Fields(engine::FieldVisitor& v) {
    v.Field("groupAll", groupAll);
    v.Field("groupContent", groupContent);
    v.Field("labelContent", labelContent);
}

std::string PoemFailConfirmLayer::PoemText(const std::vector<std::shared_ptr<PoemSentenceData>>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\n";
        text += lines[i]->Text();
    }
    return text;
}

void PoemFailConfirmLayer::updateContent(const std::vector<std::shared_ptr<PoemSentenceData>>& lines) {
    if (!labelContent) return;
    labelContent->SetText(PoemText(lines));
    const float p = labelContent->preferredHeight();
    if (groupContent) groupContent->sizeDelta = {560, p + 60};
    if (groupAll) groupAll->sizeDelta = {600, p + 450};
}

} // namespace game
