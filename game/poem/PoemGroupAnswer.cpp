#include "game/poem/PoemGroupAnswer.h"

#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/tween/Tweens.h"

namespace game {

void PoemGroupAnswer::Fields(engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup);
}

void PoemGroupAnswer::Init() {
    transform()->anchoredPosition = {0, -500 - transform()->ParentRect().height};
}

void PoemGroupAnswer::Appear() {
    auto* t = transform();
    engine::Tweens::Kill(t);
    engine::Tweens::AnchorPos(t, {0, -0.64f * t->ParentRect().height}, 0.5f).SetEase(engine::Ease::OutQuad);
}

void PoemGroupAnswer::Disappear() {
    auto* t = transform();
    engine::Tweens::Kill(t);
    engine::Tweens::AnchorPos(t, {0, -500 - t->ParentRect().height}, 0.5f).SetEase(engine::Ease::InQuad);
}

} // namespace game
