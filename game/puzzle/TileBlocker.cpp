#include "game/puzzle/TileBlocker.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/SoundEffectManager.h"

namespace game {

void TileBlocker::Fields(engine::FieldVisitor& v) {
    v.Field("ring", ring);
    v.Field("unblock", unblock);
    v.Field("block", block);
}

void TileBlocker::UnBlocking(float delay) {
    // Aimed at this overlay, so the call goes with it.
    engine::Tweens::DelayedCall(delay, [this] { ShowBlocking(); })
        .SetUpdate(true)
        .SetTarget(this);
}

void TileBlocker::ShowBlocking() {
    if (block) block->SetActive(false);
    if (unblock) {
        unblock->SetActive(true);
        // The opened lid slides off the character, then fades away.
        if (auto* img = unblock->GetComponent<engine::Image>()) {
            auto c = img->color;
            c.a = 1;
            img->SetColor(c);
            engine::Tweens::Fade(img, 0, 0.4f).SetDelay(0.3f);
        }
    }
    if (ring) {
        ring->SetActive(true);
        // The ring swells and fades away.
        auto* t = ring->transform();
        t->localScale = {0.6f, 0.6f, 1};
        engine::Tweens::Scale(t, 1.4f, 0.5f).SetEase(engine::Ease::OutQuad);
        if (auto* img = ring->GetComponent<engine::Image>()) {
            auto c = img->color;
            c.a = 1;
            img->SetColor(c);
            engine::Tweens::Fade(img, 0, 0.5f);
        }
    }
    SoundEffectManager::Instance().PlaySoundEffect("wood", 1, false).Forget();
}

void TileBlocker::ResetClosed() {
    engine::Tweens::Kill(this);
    if (ring) {
        engine::Tweens::Kill(ring->transform());
        if (auto* img = ring->GetComponent<engine::Image>()) engine::Tweens::Kill(img);
        ring->SetActive(false);
    }
    if (unblock) {
        if (auto* img = unblock->GetComponent<engine::Image>()) engine::Tweens::Kill(img);
        unblock->SetActive(false);
    }
    if (block) block->SetActive(true);
}

} // namespace game
