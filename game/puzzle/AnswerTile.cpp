#include "game/puzzle/AnswerTile.h"

#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/TilesManager.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/SoundEffectManager.h"

namespace game {

void AnswerTile::Fields(engine::FieldVisitor& v) {
    v.Field("manager", manager);
    v.Field("cg", cg);
    v.Field("bg", bg);
    v.Field("text", text);
    v.Field("eventBus", eventBus);
    v.Field("index", index);
    v.Field("originScale", originScale);
}

void AnswerTile::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        click_ = button->onClick.Subscribe(this, [this] { OnClick(); });
}

void AnswerTile::OnEnable() {
    SetState(AnswerState::Normal);
}

void AnswerTile::ScaleTo(float scale, float seconds, engine::Ease ease) {
    scaleTween_.Kill();
    scaleTween_ = engine::Tweens::Scale(transform(), {scale, scale, 1}, seconds).SetEase(ease);
}

void AnswerTile::ActionShow(float delay) {
    auto* t = transform();
    auto home = t->localPosition();
    t->SetLocalPosition({home.x, home.y - kShowRise, home.z});
    engine::Tweens::LocalMoveY(t, home.y, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(delay);
    if (cg) {
        cg->alpha = 0;
        engine::Tweens::Fade(cg.Get(), 1, 0.5f).SetDelay(delay);
    }
}

void AnswerTile::SetState(AnswerState s) {
    if (s == state_) return;
    state_ = s;
    if (s == AnswerState::Used) {
        // It keeps its place in the pool, invisible.
        ScaleTo(0, 0.25f, engine::Ease::InBack);
        return;
    }
    if (s != AnswerState::Normal) return;
    auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
    if (label && data) label->SetText(data->Word());
    ScaleTo(originScale, 0.25f, engine::Ease::OutBack);
    engine::Handle<AnswerTile> self(this);
    scaleTween_.OnComplete([self] {
        if (!self || !self->text) return;
        // Drawn at twice the size and scaled down, so small tiles stay sharp.
        if (auto* l = self->text->GetComponent<engine::Text>()) {
            l->fontSize = static_cast<int>(self->originScale * kLabelFontBase * 2);
            l->SetVerticesDirty();
        }
        float k = 0.5f / self->originScale;
        self->text->transform()->localScale = {k, k, 1};
    });
}

void AnswerTile::OnClick() {
    if (state_ != AnswerState::Normal || !eventBus) return;
    eventBus->Fire(BoardEvent::Answer, gameObject());
}

void AnswerTile::OnPointDown() {
    if (state_ != AnswerState::Normal) return;
    SoundEffectManager::Instance().PlaySoundEffect("click", 1, false).Forget();
    ScaleTo(1.25f * originScale, 0.1f, engine::Ease::OutQuad);
}

void AnswerTile::OnPointUp() {
    if (state_ != AnswerState::Normal) return;
    ScaleTo(originScale, 0.1f, engine::Ease::OutQuad);
}

} // namespace game
