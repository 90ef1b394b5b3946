#include "game/puzzle/HintBubble.h"

#include "game/puzzle/BoardEvents.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/EventBus.h"

namespace game {

void HintBubble::Fields(engine::FieldVisitor& v) {
    v.Field("eventBus", eventBus);
    v.Field("aniTemplate", aniTemplate);
    v.Field("targerPos", targerPos);
}

void HintBubble::Start() {
    engine::Handle<HintBubble> self(this);
    tween = engine::Tweens::Move(transform(), targerPos, kFlightSeconds)
                .SetEase(engine::Ease::OutSine)
                .OnComplete([self] {
                    if (self) self->Arrive();
                });
}

void HintBubble::Arrive() {
    if (eventBus) eventBus->Fire(BoardEvent::TileHint);
    if (aniTemplate) {
        // The burst blooms and fades where the hint landed, then goes.
        auto* burst = engine::Instantiate(*aniTemplate, gameObject()->parent());
        auto* t = burst->transform();
        t->SetPosition(transform()->position());
        t->localScale = {0.4f, 0.4f, 1};
        engine::Tweens::Scale(t, 1.3f, 0.45f).SetEase(engine::Ease::OutQuad);
        engine::Handle<engine::GameObject> effect(burst);
        if (auto* img = burst->GetComponent<engine::Image>())
            engine::Tweens::Fade(img, 0, 0.45f).SetEase(engine::Ease::InQuad).OnComplete([effect] {
                if (effect) engine::Destroy(effect.Get());
            });
    }
    tween = {};
    gameObject()->SetActive(false);
}

void HintBubble::OnDestroy() {
    tween.Kill();
}

} // namespace game
