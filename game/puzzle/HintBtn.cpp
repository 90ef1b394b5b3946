#include "game/puzzle/HintBtn.h"

#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/HintCount.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/core/EventBus.h"
#include "game/core/GameGlobal.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/window/UiHooks.h"

namespace game {

void HintBtn::Fields(engine::FieldVisitor& v) {
    v.Field("ani", ani);
    v.Field("energyLabel", energyLabel);
    v.Field("advertisement", advertisement);
    v.Field("eventBus", eventBus);
}

void HintBtn::Awake() {
    if (!eventBus) eventBus = gameObject()->GetComponentInParent<EventBus>(true);
    if (eventBus) {
        subscriptions_.push_back(eventBus->Subscribe(BoardEvent::Action, this, [this] { OnGameAction(); }));
        subscriptions_.push_back(eventBus->Subscribe(BoardEvent::TipUpdate, this, [this] { OnTipUpdate(); }));
    }
    auto& events = GameGlobal::Instance().EventManager();
    subscriptions_.push_back(events.OnUserDataChange.Subscribe(this, [this] { OnTipUpdate(); }));
    subscriptions_.push_back(events.OnTipChanged.Subscribe(this, [this] { OnTipUpdate(); }));
}

void HintBtn::Start() {
    SetState(HintState::Normal);
    subscriptions_.push_back(
        GameGlobal::Instance().EventManager().OnRewardAdEnd.Subscribe(this, [this] { SetHasRewardAdTimes(); }));
    SetHasRewardAdTimes();
}

void HintBtn::Update() {
    if (!hasRewardAdTimes_ || state != HintState::Normal) return;
    actionCD -= engine::Time::Get().deltaTime;
    if (actionCD < 0) SetState(HintState::Acting);
}

void HintBtn::SetHasRewardAdTimes() {
    hasRewardAdTimes_ = UiHooks::Instance().hasRewardVideoTimes();
}

void HintBtn::OnTipUpdate() {
    const int count = PlayerData::Instance().tipCnt;
    if (count <= 0) {
        if (advertisement) advertisement->SetActive(true);
        if (energyLabel) energyLabel->SetActive(false);
        return;
    }
    if (advertisement) advertisement->SetActive(false);
    if (!energyLabel) return;
    energyLabel->SetActive(true);
    if (auto* badge = energyLabel->GetComponent<HintCount>()) badge->SetCount(count);
}

void HintBtn::OnGameAction() {
    actionCD = kIdleSeconds;
    SetState(HintState::Normal);
}

void HintBtn::SetState(HintState value) {
    if (value == state) return;
    if (ani) {
        if (value == HintState::Acting) ani->SetAnimation(0, "prompt", true);
        else if (value == HintState::Normal) ani->SetAnimation(0, "normal", true);
    }
    state = value;
}

} // namespace game
