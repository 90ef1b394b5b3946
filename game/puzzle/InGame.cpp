#include "game/puzzle/InGame.h"

#include "game/puzzle/GameController.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/ui/window/UIManager.h"

#include <string>

namespace game {

namespace {

struct InGameState {
    engine::Handle<InGame> instance;
    int64_t showTime = 0;
};

InGameState& State() {
    return engine::Runtime::Current().Singleton<InGameState>();
}

} // namespace

InGame* InGame::Instance() {
    return State().instance.Get();
}

int64_t InGame::ShowTime() {
    return State().showTime;
}

engine::Task<engine::GameObject*> InGame::Show() {
    return UIManager::Show<InGame>(State().instance);
}

void InGame::Fields(engine::FieldVisitor& v) {
    v.Field("cg", cg);
    v.Field("gameController", gameController);
}

void InGame::Awake() {
    auto& state = State();
    if (!state.instance) state.instance = this;
    if (!cg) cg = gameObject()->GetComponent<engine::CanvasGroup>();
    if (gameController) endAction_ = gameController->endAction.Subscribe(this, [this] { End(); });
}

engine::Task<void> InGame::OnShow() {
    engine::Handle<InGame> self(this);
    State().showTime = TimeUtil::ServerTime();
    SoundEffectManager::Instance().PlaySoundEffect_Loop("bg_game", 1);
    auto& global = GameGlobal::Instance();
    global.isGaming = true;
    if (gameController) gameController->StartLevel();
    global.EventManager().OnInGameShowing.Invoke(this);
    if (!self) co_return;
    if (!cg) co_return;
    cg->alpha = 0;
    RedDotMgr::Instance().Set(RedDotType::PlayerCanUpgrade, PlayerData::Instance().CanPlayerUpgradeStatus() ? 1 : 0);
    auto fade = engine::Tweens::Fade(cg.Get(), 1, 0.5f);
    auto done = fade.WaitForCompletion();
    co_await done;
}

void InGame::End() {
    GameGlobal::Instance().isGaming = false;
    gameObject()->SetActive(false);
}

} // namespace game
