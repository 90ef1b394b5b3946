#include "game/puzzle/Title.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/ImageGroupUI.h"

namespace game {

void Title::Fields(engine::FieldVisitor& v) {
    v.Field("ig", ig);
    v.Field("textGroup", textGroup);
    v.Field("strokeLabel", strokeLabel);
    v.Field("textLanel", textLanel);
}

void Title::SetText(int num) {
    if (ig) {
        ig->gameObject()->SetActive(true);
        ig->SetImage(num);
    }
    if (textGroup) textGroup->SetActive(false);
}

void Title::SetText(const std::string& text) {
    if (ig) ig->gameObject()->SetActive(false);
    if (textGroup) textGroup->SetActive(true);
    if (strokeLabel) strokeLabel->SetText(text);
    if (textLanel) textLanel->SetText(text);
}

} // namespace game
