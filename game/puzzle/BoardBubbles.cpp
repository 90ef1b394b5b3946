#include "game/puzzle/BoardBubbles.h"

#include "game/puzzle/BoardEvents.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/EventBus.h"

#include <cstdio>

namespace game {

void TipActor::Fields(engine::FieldVisitor& v) {
    v.Field("arrow", arrow);
    v.Field("description", description);
}

void TipActor::Start() {
    if (arrow) {
        auto* t = arrow->transform();
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::LocalMoveY(t, 100, 0.75f))
            .Append(engine::Tweens::LocalMoveY(t, 70, 0.75f))
            .SetLoops(-1)
            .SetTarget(t);
    }
    if (description) {
        auto* t = description->transform();
        t->localScale = {0, 0, 1};
        engine::Tweens::Scale(t, 1.f, 0.5f).SetEase(engine::Ease::OutBack);
        auto p = t->position();
        char buf[96];
        std::snprintf(buf, sizeof buf, "tip pos: (%.1f, %.1f, %.1f)", p.x, p.y, p.z);
        engine::LogInfo(buf);
    }
}

void TipActor::Hide() {
    if (arrow) arrow->SetActive(false);
    engine::Handle<TipActor> self(this);
    auto destroy = [self] {
        if (self) engine::Destroy(self->gameObject());
    };
    if (!description) {
        destroy();
        return;
    }
    auto* t = description->transform();
    engine::Tweens::Kill(t);
    engine::Tweens::Scale(t, 0.f, 0.5f).SetEase(engine::Ease::InBack).OnComplete(destroy);
}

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
