#include "game/poem/PoemAnswerItem.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/poem/PoemController.h"
#include "game/poem/PoemData.h"

namespace game {

void PoemAnswerItem::Fields(engine::FieldVisitor& v) {
    v.Field("groupContent", groupContent);
    v.Field("labelAnswer", labelAnswer);
    v.Field("button", button);
}

void PoemAnswerItem::Awake() {
    subscriptions_.push_back(GameGlobal::Instance().EventManager().OnPoemAnswerTileChange.Subscribe(
        this, [this](PoemAnswerData* answer) {
            if (answer && answer == answerData_.get()) RefreshState();
        }));
    if (button) subscriptions_.push_back(button->onClick.Subscribe(this, [this] { OnAnswerItemClick(); }));
}

void PoemAnswerItem::SetAnswerData(std::shared_ptr<PoemAnswerData> answer) {
    answerData_ = std::move(answer);
    RefreshState();
}

void PoemAnswerItem::RefreshState() {
    if (!answerData_ || answerData_->tileData()) return;
    if (labelAnswer) labelAnswer->SetText(answerData_->tile);
    if (groupContent) {
        auto* t = groupContent->transform();
        engine::Tweens::Kill(t);
        engine::Tweens::Scale(t, 1.f, 0.2f).SetEase(engine::Ease::OutBack);
    }
}

void PoemAnswerItem::OnAnswerItemClick() {
    const auto* level = PoemData::Instance().levelData.get();
    if (!answerData_ || !level || answerData_->tileData()) return;
    if (const auto* line = level->question(); !line || line->isCorrect()) return;
    SoundEffectManager::Instance().PlaySoundEffect("click", 1).Forget();
    auto keep = answerData_;
    PoemController::instance().SetAnswer(*keep);
    if (groupContent && keep->tileData()) {
        auto* t = groupContent->transform();
        engine::Tweens::Kill(t);
        engine::Tweens::Scale(t, 0.f, 0.2f).SetEase(engine::Ease::InBack);
    }
}

} // namespace game
