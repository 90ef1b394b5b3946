/*
 * Chooses which judge panel is on screen and switches between them. OnShow calls the UpdateInfo
 * without arguments, which reads JudgeData and the player's level and passes one state to
 * UpdateInfo(state); that one shows and hides the panels and lets the chosen one fill itself.
 * Panels can call back into the layer to have the choice made again, as the chest does after its
 * reward.
 */
#include "game/modes/judge/JudgeLayer.h"

#include "game/modes/judge/JudgeCloseState.h"
#include "game/modes/judge/JudgeData.h"
#include "game/modes/judge/JudgeErrorState.h"
#include "game/modes/judge/JudgeGetReward.h"
#include "game/modes/judge/JudgeOpenState.h"
#include "game/modes/judge/JudgeTimeOver.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/ConstVal.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIRoot.h"
#include "game/ui/window/UiHooks.h"

namespace game {

namespace {

template <class P>
void SetShown(const engine::Handle<P>& panel, bool on) {
    if (panel) panel->gameObject()->SetActive(on);
}

} // namespace

engine::Task<engine::GameObject*> JudgeLayer::Show() {
    return UIManager::Show<JudgeLayer>();
}

JudgeLayer* JudgeLayer::instance() {
    UIRoot* root = UIRoot::instance();
    if (!root || !root->gameUI) return nullptr;
    return root->gameUI->gameObject()->GetComponentInChildren<JudgeLayer>();
}

std::string JudgeLayer::LockedTip() {
    return "完成第" + std::to_string(ConstVal::JudgeOpenLevel) + "关后\n可解锁每日断案";
}

void JudgeLayer::Fields(engine::FieldVisitor& v) {
    v.Field("OpenState", OpenState);
    v.Field("CloseState", CloseState);
    v.Field("GetRewardState", GetRewardState);
    v.Field("TimeoverState", TimeoverState);
    v.Field("ErrorState", ErrorState);
    v.Field("PeoplesAnim", PeoplesAnim);
    v.Field("BackBtn", BackBtn);
    v.Field("VipBtn", VipBtn);
}

void JudgeLayer::Awake() {
    if (BackBtn) subscriptions_.push_back(BackBtn->onClick.Subscribe(this, [this] { OnClickBackHome(); }));
    if (VipBtn) subscriptions_.push_back(VipBtn->onClick.Subscribe(this, [this] { OnGotoVIPClick(); }));
}

void JudgeLayer::OnDestroy() {
    subscriptions_.clear();
}

engine::Task<void> JudgeLayer::OnShow() {
    RedDotMgr::Instance().Clear(RedDotType::NewJudge);
    // The looping sound stops while this window is open; OnClickBackHome starts "bg_main" again.
    SoundEffectManager::Instance().StopSoundEffect_Loop();
    UpdateInfo();
    co_await engine::Delay(1);
}

// A pending run comes before the level and the chances. With 20 right answers, 119 seconds used
// reopens the run and 120 gives the time-out panel. With all 21 right the clock no longer matters:
// the chest waits as long as LastTime falls on the current server day. A run stopped on a wrong
// answer is not pending and goes straight to the checks below.
void JudgeLayer::UpdateInfo() {
    auto& data = JudgeData::Ins();
    const int64_t now = TimeUtil::ServerTime();
    if (data.HasPendingRun()) {
        if (data.CorrectCnt != JudgeData::QuestionCount) {
            UpdateInfo(data.SecondsUsed(now) < JudgeData::RunSeconds ? JudgeState::Open : JudgeState::TimeOver);
            return;
        }
        if (data.LastTime != 0 && TimeUtil::IsSameDay(data.LastTime, now)) {
            UpdateInfo(JudgeState::BoxNoOpen);
            return;
        }
        // A complete run of an earlier day: its chest is gone and the day's chances are back.
        data.FinishOldGame();
    }
    // The comparison is strict: were the opening level 30, a player at level 30 would still see
    // the locked tip and one at 31 could play.
    if (PlayerData::Instance().level > ConstVal::JudgeOpenLevel) {
        if (data.RemainChances > 0) UpdateInfo(JudgeState::Open);
        else UpdateInfoWithCloseTip(JudgeState::Close, NoCaseTip);
    } else {
        UpdateInfoWithCloseTip(JudgeState::Close, LockedTip());
    }
}

// None only records the state and leaves the panels as they are. The chest is shown together with
// the closed panel, and the wrong-answer panel is hidden on every switch. Panels are activated
// before their own UpdateInfo runs, so the tweens and routines it starts belong to a visible
// object.
void JudgeLayer::UpdateInfo(JudgeState state) {
    CurrentStart = state;
    if (state == JudgeState::None) return;
    const bool open = state == JudgeState::Open;
    SetShown(OpenState, open);
    SetShown(CloseState, state == JudgeState::BoxNoOpen || state == JudgeState::Close);
    SetShown(TimeoverState, state == JudgeState::TimeOver);
    SetShown(GetRewardState, state == JudgeState::BoxNoOpen);
    SetShown(ErrorState, false);
    if (PeoplesAnim) PeoplesAnim->gameObject()->SetActive(open);
    switch (state) {
    case JudgeState::BoxNoOpen:
        if (GetRewardState) GetRewardState->UpdateInfo(this);
        break;
    case JudgeState::TimeOver:
        if (TimeoverState) TimeoverState->UpdateInfo(this);
        break;
    case JudgeState::Open:
        if (OpenState) OpenState->UpdateInfo(this);
        break;
    default:
        break;
    }
}

// Close has no case in the switch above, so its text is set here, after the panel is shown.
void JudgeLayer::UpdateInfoWithCloseTip(JudgeState state, const std::string& tip) {
    UpdateInfo(state);
    if (CloseState) CloseState->UpdateInfo(tip);
}

// Leaving does not end the run: its state stays in JudgeData with the clock still counting from
// StartTime, and the next opening picks it up.
void JudgeLayer::OnClickBackHome() {
    SoundEffectManager::Instance().PlaySoundEffect_Loop("bg_main", 1);
    engine::Destroy(gameObject());
}

void JudgeLayer::OnGotoVIPClick() {
    if (auto& open = UiHooks::Instance().openVipPurchasePanel) open(0);
}

} // namespace game
