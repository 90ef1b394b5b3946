#include "game/puzzle/TipActor.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"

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

} // namespace game
