#include "game/modes/creator/CreateToolbar.h"

#include "game/modes/creator/CreatorEvents.h"
#include "game/modes/creator/Windows.h"
#include "game/modes/rank/Windows.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/EventBus.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/puzzle/BoardEvents.h"
#include "game/ui/lists/PageProgress.h"
#include "game/ui/window/UIManager.h"

namespace game {

void CreateToolbar::Fields(engine::FieldVisitor& v) {
    v.Field("eventBus", eventBus);
    v.Field("progress", progress);
    v.Field("undoBtn", undoBtn);
    v.Field("finishBtn", finishBtn);
    v.Field("rankBtn", rankBtn);
    v.Field("tipLabel", tipLabel);
    v.Field("previewNode", previewNode);
    v.Field("createNode", createNode);
    v.Field("sign", sign);
}

void CreateToolbar::Awake() {
    if (!eventBus) eventBus = gameObject()->GetComponentInParent<EventBus>(true);
    if (eventBus)
        subscriptions_.push_back(eventBus->Subscribe(CreatorEvent::StepChange, this, [this](int n) { OnStepChange(n); }));
    if (undoBtn) subscriptions_.push_back(undoBtn->onClick.Subscribe(this, [this] { OnClickUndo(); }));
    if (finishBtn) subscriptions_.push_back(finishBtn->onClick.Subscribe(this, [this] { OnClickFinish(); }));
    if (rankBtn) subscriptions_.push_back(rankBtn->onClick.Subscribe(this, [this] { OnClickRank(); }));
}

void CreateToolbar::SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void CreateToolbar::ShowCreate() {
    SetShown(previewNode.Get(), false);
    SetShown(createNode.Get(), true);
}

void CreateToolbar::ShowPreview() {
    SetShown(createNode.Get(), false);
    const bool answered = PlayerData::Instance().quesAnsCnt > 0;
    SetShown(previewNode.Get(), answered);
    if (tipLabel) tipLabel->SetText(answered ? "" : TipNoAnswer);
}

void CreateToolbar::OnStepChange(int n) {
    if (progress) progress->SetProgress(n);
    auto* undo = undoBtn ? undoBtn->gameObject() : nullptr;
    auto* finish = finishBtn ? finishBtn->gameObject() : nullptr;
    auto* toggle = sign ? sign->gameObject() : nullptr;
    const char* tip = TipStart;
    if (n >= 5) tip = TipDone;
    else if (n >= 1) tip = TipGoOn;
    SetShown(undo, n >= 1);
    SetShown(finish, n >= 5);
    SetShown(toggle, n >= 5 && PlayerData::Instance().isAuth);
    if (tipLabel) tipLabel->SetText(tip);
}

void CreateToolbar::OnClickUndo() {
    if (eventBus) eventBus->Fire(CreatorEvent::UndoPick);
}

void CreateToolbar::OnClickFinish() {
    if (!InitMark::Instance().hasNetwork) {
        if (auto& toast = RuleHooks::Instance().showToast) toast(NoNetworkToast, ToastMs);
        return;
    }
    if (eventBus) eventBus->Fire(BoardEvent::Finish);
}

void CreateToolbar::OnClickRank() {
    UIManager::Show<SelfQuesRankPanel>().Forget();
}

bool CreateToolbar::SignChosen() const {
    return sign && sign->gameObject()->activeInHierarchy() && sign->interactable && sign->isOn();
}

} // namespace game
