#include "game/modes/creator/InCreation.h"

#include "game/modes/creator/CreateController.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/SoundEffectManager.h"
#include "game/ui/window/UIManager.h"

namespace game {

engine::Task<engine::GameObject*> InCreation::Show(std::string args) {
    return UIManager::Show<InCreation>(std::move(args));
}

void InCreation::Fields(engine::FieldVisitor& v) {
    v.Field("cg", cg);
    v.Field("controller", controller);
}

void InCreation::Awake() {
    if (!cg) cg = gameObject()->GetComponent<engine::CanvasGroup>();
    if (controller) endAction_ = controller->endAction.Subscribe(this, [this] { End(); });
}

engine::Task<void> InCreation::OnShow(std::string args) {
    engine::Handle<InCreation> self(this);
    SoundEffectManager::Instance().PlaySoundEffect_Loop("bg_game", 1);
    if (controller) controller->StartCreate(args);
    if (!self || !cg) co_return;
    cg->alpha = 0;
    auto fade = engine::Tweens::Fade(cg.Get(), 1, 0.5f);
    auto done = fade.WaitForCompletion();
    co_await done;
}

void InCreation::End() {
    SoundEffectManager::Instance().PlaySoundEffect_Loop("bg_main", 1);
    engine::Destroy(gameObject());
}

} // namespace game
