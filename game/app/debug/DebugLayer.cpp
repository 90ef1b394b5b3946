#include "game/app/debug/DebugLayer.h"

#include "game/app/debug/DebugActions.h"
#include "game/ui/window/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

#include <functional>

namespace game {

engine::Task<engine::GameObject*> DebugLayer::Show() {
    return UIManager::Show<DebugLayer>();
}

void DebugLayer::Fields(engine::FieldVisitor& v) {
    v.Field("groupContent", groupContent);
    v.Field("btnDebug", btnDebug);
    v.Field("btnClose", btnClose);
    v.Field("btnClearUserData", btnClearUserData);
    v.Field("btnRwardAds", btnRwardAds);
    v.Field("btnInterAds", btnInterAds);
    v.Field("btnUpdate", btnUpdate);
    v.Field("btnFinishCurRound", btnFinishCurRound);
    v.Field("btnFinishJudge", btnFinishJudge);
    v.Field("btnChangeTime", btnChangeTime);
}

void DebugLayer::Start() {
    auto bind = [this](engine::Handle<engine::Button>& button, std::function<void()> fn) {
        if (button) clicks_.push_back(button->onClick.Subscribe(this, std::move(fn)));
    };
    auto showTools = [this](bool on) {
        if (groupContent) groupContent->SetActive(on);
    };
    bind(btnDebug, [showTools] { showTools(true); });
    bind(btnClose, [showTools] { showTools(false); });
    bind(btnClearUserData, [] { DebugActions::ClearUserData(); });
    bind(btnRwardAds, [] { DebugActions::PlayRewardVideo(); });
    bind(btnInterAds, [] { DebugActions::PlayFullVideo(); });
    bind(btnUpdate, [] { DebugActions::ShowUpdateNotice(); });
    bind(btnFinishCurRound, [] { DebugActions::FinishCurrentRound(); });
    bind(btnFinishJudge, [] { DebugActions::FinishJudgeRun(); });
    bind(btnChangeTime, [] { DebugActions::TurnVideoDayBack(); });
}

void DebugLayer::LateUpdate() {
    if (groupContent && groupContent->activeSelf()) return;
    engine::GameObject* go = gameObject();
    engine::GameObject* parent = go->parent();
    if (parent && go->GetSiblingIndex() + 1 != static_cast<int>(parent->children().size())) go->SetAsLastSibling();
}

void DebugLayer::OnDestroy() {
    clicks_.clear();
}

engine::Task<void> DebugLayer::OnShow() {
    engine::LogInfo("DebugLayer showed");
    co_await engine::Delay(1);
}

} // namespace game
