#include "game/puzzle/Toolbar.h"

#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TilesManager.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/core/EventBus.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/dialogs/TutorialPanel.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

namespace game {

void Toolbar::Fields(engine::FieldVisitor& v) {
    v.Field("tilesManager", tilesManager);
    v.Field("eventBus", eventBus);
    v.Field("btnHint", btnHint);
    v.Field("btnRestart", btnRestart);
    v.Field("btnRecall", btnRecall);
    v.Field("btnHelp", btnHelp);
    v.Field("btnRank", btnRank);
}

void Toolbar::Awake() {
    homeX_ = transform()->localPosition().x;
    if (!eventBus) eventBus = gameObject()->GetComponentInParent<EventBus>(true);
    if (eventBus) {
        subscriptions_.push_back(eventBus->Subscribe(BoardEvent::StartLevel, this, [this](int) { OnStartLevel(); }));
        subscriptions_.push_back(eventBus->Subscribe(BoardEvent::StartChallenge, this, [this] { enable = true; }));
        subscriptions_.push_back(eventBus->Subscribe(BoardEvent::Ending, this, [this] { enable = false; }));
    }
    auto bind = [this](engine::Handle<engine::Button>& button, auto fn) {
        if (button) subscriptions_.push_back(button->onClick.Subscribe(this, fn));
    };
    bind(btnHint, [this] { OnClickHint().Forget(); });
    bind(btnRestart, [this] { OnClickRestart(); });
    bind(btnRecall, [this] { OnClickRestartNoTip(); });
    bind(btnHelp, [this] { OnClickHelp().Forget(); });
    bind(btnRank, [this] { OnClickChallengeRank(); });
}

void Toolbar::Start() {
    if (eventBus) eventBus->Fire(BoardEvent::TipUpdate);
}

TilesManager* Toolbar::Board() const {
    return tilesManager ? tilesManager->GetComponent<TilesManager>() : nullptr;
}

void Toolbar::OnStartLevel() {
    auto* rect = transform();
    const auto at = rect->localPosition();
    rect->SetLocalPosition({homeX_ + kEntranceOffset, at.y, at.z});
    engine::Tweens::LocalMoveX(rect, homeX_, kEntranceSeconds).SetEase(engine::Ease::OutBack).SetTarget(this);
    enable = true;
}

engine::Task<void> Toolbar::OnClickHint() {
    if (!enable || !eventBus) co_return;
    engine::Handle<Toolbar> self(this);
    eventBus->Fire(BoardEvent::Action);
    auto* board = Board();
    if (!board || !board->CanMakeHint()) co_return;
    if (PlayerData::Instance().CanUseTips()) {
        SoundEffectManager::Instance().PlaySoundEffect("clue").Forget();
        board->MakeHint(transform()->position(), true);
        co_return;
    }
    auto& events = GameGlobal::Instance().EventManager();
    events.OnTipAdStart.Invoke();
    const char* purpose = GameController::IsChallenge() ? "challenge_tip" : "tip";
    auto video = UiHooks::Instance().playRewardVideo(purpose, {0, 0, 0}, true);
    const bool watched = co_await video;
    events.OnTipAdEnd.Invoke();
    if (!watched || !self) co_return;
    events.OnTipAdvertisementShowed.Invoke();
    SoundEffectManager::Instance().PlaySoundEffect("clue").Forget();
    if (auto* again = self->Board()) again->MakeHint(self->transform()->position(), false);
}

void Toolbar::OnClickRestart() {
    if (!enable) return;
    if (auto* board = Board()) board->Restart();
}

void Toolbar::OnClickRestartNoTip() {
    if (!enable || !eventBus) return;
    eventBus->Fire(BoardEvent::Action);
    if (auto* board = Board()) board->Recall();
}

engine::Task<void> Toolbar::OnClickHelp() {
    if (!enable || !eventBus) co_return;
    eventBus->Fire(BoardEvent::Action);
    auto shown = UIManager::Show<TutorialPanel>();
    co_await shown;
}

void Toolbar::OnClickChallengeRank() {
    if (!enable) return;
    if (!InitMark::Instance().hasNetwork) {
        if (auto& toast = RuleHooks::Instance().showToast) toast("无法连接，请检查网络", 2000);
        return;
    }
    UiHooks::Instance().openChallengeRank().Forget();
}

} // namespace game
