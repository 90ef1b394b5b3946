#include "game/poem/PoemGroupQuestion.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/SoundEffectManager.h"
#include "game/poem/PoemData.h"
#include "game/poem/PoemTileItem.h"

namespace game {

namespace {

float ParentHeight(const engine::RectTransform* t) {
    return t->ParentRect().height;
}

} // namespace

void PoemGroupQuestion::Fields(engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup);
}

std::vector<PoemTileItem*> PoemGroupQuestion::Cells() const {
    return gameObject()->GetComponentsInChildren<PoemTileItem>();
}

void PoemGroupQuestion::Init() {
    transform()->anchoredPosition = {0, 500};
}

void PoemGroupQuestion::Appear() {
    auto* t = transform();
    engine::Tweens::Kill(t);
    engine::Tweens::AnchorPos(t, {0, -0.25f * ParentHeight(t)}, 0.5f).SetEase(engine::Ease::OutCubic);
}

void PoemGroupQuestion::Disappear() {
    KillItemTween();
    auto* t = transform();
    engine::Tweens::Kill(t);
    engine::Tweens::AnchorPos(t, {0, 500}, 0.5f).SetEase(engine::Ease::InCubic);
}

void PoemGroupQuestion::KillItemTween() {
    for (PoemTileItem* cell : Cells()) {
        if (!cell->canvasGroup) continue;
        engine::Tweens::Kill(cell->canvasGroup);
        cell->canvasGroup->alpha = 1;
    }
}

void PoemGroupQuestion::FadeInTipTileItem() {
    KillItemTween();
    const auto* level = PoemData::Instance().levelData.get();
    int k = 0;
    for (PoemTileItem* cell : Cells()) {
        if (!cell->canvasGroup || !cell->tileData() || !level || cell->tileData()->pos.x == level->idxQuestion) continue;
        // The question line shows at once; the others come in a character a second, from 3 s on.
        cell->canvasGroup->alpha = 0;
        engine::Tweens::Fade(cell->canvasGroup.Get(), 1.f, 0.1f).SetDelay(static_cast<float>(k + 3));
        ++k;
    }
}

void PoemGroupQuestion::ShowEndCurLevelAni() {
    SoundEffectManager::Instance().PlaySoundEffect("right", 1).Forget();
    KillItemTween();
    const auto* level = PoemData::Instance().levelData.get();
    if (!level) return;
    std::vector<PoemTileItem*> solved;
    for (PoemTileItem* cell : Cells())
        if (cell->tileData() && cell->tileData()->pos.x == level->idxQuestion) solved.push_back(cell);
    for (size_t k = 0; k < solved.size(); ++k) {
        auto* t = solved[k]->transform();
        engine::Tweens::NewSequence()
            .AppendInterval(0.1f * static_cast<float>(k))
            .Append(engine::Tweens::Scale(t, 1.5f, 0.2f))
            .Append(engine::Tweens::Scale(t, 1.f, 0.2f))
            .SetTarget(t);
    }
}

} // namespace game
