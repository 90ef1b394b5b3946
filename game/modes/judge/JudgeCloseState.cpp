#include "game/modes/judge/JudgeCloseState.h"

#include "engine/ui/Text.h"

namespace game {

void JudgeCloseState::Fields(engine::FieldVisitor& v) {
    v.Field("TipText", TipText);
}

void JudgeCloseState::UpdateInfo(const std::string& tip) {
    if (TipText) TipText->SetText(tip);
}

std::string JudgeCloseState::tip() const {
    return TipText ? TipText->text() : std::string();
}

} // namespace game
