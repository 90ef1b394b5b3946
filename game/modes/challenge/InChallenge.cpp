#include "game/modes/challenge/InChallenge.h"

#include "game/modes/challenge/ChallengeData.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/puzzle/GameController.h"
#include "game/ui/window/UIManager.h"

#include <memory>

namespace game {

engine::Task<engine::GameObject*> InChallenge::Show(ConfFirst board) {
    return UIManager::Show<InChallenge>(std::optional<ConfFirst>(std::move(board)));
}

void InChallenge::Fields(engine::FieldVisitor& v) {
    v.Field("cg", cg);
    v.Field("gameController", gameController);
}

void InChallenge::Awake() {
    if (!cg) cg = gameObject()->GetComponent<engine::CanvasGroup>();
    if (gameController) endAction_ = gameController->endAction.Subscribe(this, [this] { End(); });
}

engine::Task<void> InChallenge::OnShow(std::optional<ConfFirst> board) {
    engine::Handle<InChallenge> self(this);
    SoundEffectManager::Instance().PlaySoundEffect_Loop("bg_game", 1);
    GameGlobal::Instance().isGaming = true;
    auto record = board ? std::make_shared<const ConfFirst>(std::move(*board)) : ChallengeData::Instance().GetConfig();
    if (!record) engine::LogError("challenge board window shown without a board");
    else if (gameController) gameController->StartChallenge(std::move(record));
    if (!self || !cg) co_return;
    cg->alpha = 0;
    auto fade = engine::Tweens::Fade(cg.Get(), 1, 0.5f);
    auto done = fade.WaitForCompletion();
    co_await done;
}

void InChallenge::End() {
    GameGlobal::Instance().isGaming = false;
    SoundEffectManager::Instance().PlaySoundEffect_Loop("bg_main", 1);
    engine::Destroy(gameObject());
}

} // namespace game
