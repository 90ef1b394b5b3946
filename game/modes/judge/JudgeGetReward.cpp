/*
 * Pays out a complete run through a chest that can be opened plainly or doubled by a video.
 * UpdateInfo resets the panel and starts Appear, which brings the chest in and then raises
 * choosing_. Either button lowers that flag and leads to Grant, which adds the energy, tells the
 * server, ends the run in JudgeData and leaves only the popup to a delayed routine.
 */
#include "game/modes/judge/JudgeGetReward.h"

#include "game/modes/judge/JudgeData.h"
#include "game/modes/judge/JudgeLayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
#include "game/data/player/ItemNode.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/window/UiHooks.h"

#include <algorithm>

namespace game {

using engine::Tweens;

void JudgeGetReward::Fields(engine::FieldVisitor& v) {
    v.Field("FinishImag", FinishImag);
    v.Field("Box", Box);
    v.Field("Light", Light);
    v.Field("OpenBtn", OpenBtn);
    v.Field("DoubleBtn", DoubleBtn);
    v.Field("bubbleVIPTip", bubbleVIPTip);
    v.Field("labelBtnAd", labelBtnAd);
    v.Field("BoxImage", BoxImage);
    v.Field("ClosedSprite", ClosedSprite);
    v.Field("OpenedSprite", OpenedSprite);
}

void JudgeGetReward::Awake() {
    if (OpenBtn) subscriptions_.push_back(OpenBtn->onClick.Subscribe(this, [this] { OnClickOpenBox(); }));
    if (DoubleBtn) subscriptions_.push_back(DoubleBtn->onClick.Subscribe(this, [this] { OnClickDouble().Forget(); }));
    subscriptions_.push_back(
        GameGlobal::Instance().EventManager().OnUserDataChange.Subscribe(this, [this] { RefreshBubbleTip(); }));
    RefreshBubbleTip();
}

// Runs again on each user data change, so a membership bought while the chest is shown turns the
// label from x2 to x4 at once. The bubble needs a loaded online config with membership open, and a
// player who is not yet a member.
void JudgeGetReward::RefreshBubbleTip() {
    const bool vip = PlayerData::Instance().IsVIP();
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    if (bubbleVIPTip) bubbleVIPTip->SetActive(conf && conf->isVIPOpen() && !vip);
    if (labelBtnAd) labelBtnAd->SetText(vip ? "翻倍x4" : "翻倍x2");
}

void JudgeGetReward::UpdateInfo(JudgeLayer* window) {
    Fahter = engine::Handle<JudgeLayer>(window);
    // Taps are refused until Appear has waited and started the chest's entrance.
    choosing_ = false;
    RefreshBubbleTip();
    if (BoxImage && ClosedSprite) BoxImage->SetSprite(ClosedSprite);
    if (FinishImag) {
        FinishImag->localScale = {0.5f, 0.5f, 1};
        Tweens::Scale(FinishImag.Get(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetTarget(FinishImag.Get());
    }
    StartRoutine([this] { return Appear(); });
}

engine::Task<void> JudgeGetReward::Appear() {
    // The scales are read once, before the lines below set them to zero. Read again on a later
    // showing, they could be zero or some mid-tween value, and the chest would grow to the wrong
    // size.
    if (!scalesKept_) {
        if (Box) boxScale_ = Box->transform()->localScale;
        if (Light) lightScale_ = Light->transform()->localScale;
        scalesKept_ = true;
    }
    if (Box) Box->transform()->localScale = {0, 0, 1};
    if (Light) Light->transform()->localScale = {0, 0, 1};
    co_await engine::WaitSeconds(0.8);
    SoundEffectManager::Instance().PlaySoundEffect("judgeWord_complete", 1).Forget();
    if (Box) {
        Box->SetAnimation(0, "idle", true);
        Tweens::Scale(Box->transform(), boxScale_, 0.5f).SetEase(engine::Ease::OutBack).SetTarget(Box->transform());
    }
    if (Light) {
        Light->SetAnimation(0, "idle", true);
        Tweens::Scale(Light->transform(), lightScale_ * 0.9f, 0.5f).SetEase(engine::Ease::OutBack).SetTarget(Light->transform());
    }
    // Choices open as the half-second pop begins, not when it ends.
    choosing_ = true;
}

void JudgeGetReward::SyncData(int count, bool isVideo) {
    Requets::BonusStaff r;
    r.uid = PlayerData::Instance().GetUidStr();
    r.type.emplace(std::string_view(Requets::Const::BonusStaffType::ENERGY));
    r.num = count;
    r.isVideo = isVideo;
    r.Send();
}

// Pays, reports and closes the run in one go. With a base of 1, a plain opening grants 1 and
// reports 1; a video grants a member 4 and others 2, and reports 2 for both. The run's length is
// clamped to 0-120, so a chest opened 300 seconds after the start is reported as 120.
void JudgeGetReward::Grant(bool doubled) {
    auto& data = JudgeData::Ins();
    const int n = data.BaseRewardCount;
    const bool vip = PlayerData::Instance().IsVIP();
    const int granted = GrantedEnergy(n, doubled, vip);
    // The run's length from its anchor, which the report is about to clear.
    const int64_t used = std::clamp<int64_t>(TimeUtil::ServerTime() - data.StartTime, 0, JudgeData::RunSeconds);
    if (Box) Box->Play("open", 1);
    if (BoxImage && OpenedSprite) BoxImage->SetSprite(OpenedSprite);
    // Granted and reported now: a back tap or a closed app during the opening loses nothing.
    PlayerData::Instance().AddEnergy(granted, true);
    SyncData(ReportedEnergy(n, doubled), doubled);
    data.finishGame(true, static_cast<int>(used)).Forget();
    // The amount is captured by value, so the popup shows what was really granted even if
    // membership changes during the opening.
    StartRoutine([this, granted]() -> engine::Task<void> {
        co_await engine::WaitSeconds(OpenSeconds);
        auto shown = ShowReward(granted);
        co_await shown;
    });
}

void JudgeGetReward::OnClickOpenBox() {
    if (!choosing_) return;
    // Lowered before the grant, so a second tap cannot pay the chest twice.
    choosing_ = false;
    Grant(false);
}

engine::Task<void> JudgeGetReward::OnClickDouble() {
    if (!choosing_) co_return;
    // Lowered before the video starts, so the plain button cannot grant the same chest meanwhile.
    // An unwatched video raises it again and both choices return.
    choosing_ = false;
    engine::Handle<JudgeGetReward> self(this);
    auto video = UiHooks::Instance().playRewardVideo(VideoType, {0, 0, 0}, true);
    const bool watched = co_await video;
    if (!self) co_return;
    if (!watched) {
        choosing_ = true;
        co_return;
    }
    Grant(true);
}

engine::Task<void> JudgeGetReward::ShowReward(int count) {
    engine::Handle<JudgeLayer> window = Fahter;
    // The layer picks its panel from the model again before the popup, so the screen behind it
    // already reflects the reported run.
    if (window) window->UpdateInfo();
    ItemReceiveData item;
    item.node = ItemNode::ParseOneItem(ItemType::Energy, count);
    item.needFly = false;
    item.showDouble = false;
    if (auto& bar = UiHooks::Instance().homeEnergyBar) item.transformTo = engine::Handle<engine::GameObject>(bar());
    // Without this hook no popup appears, but nothing is lost: Grant has already added the energy.
    if (auto& show = RuleHooks::Instance().showRewards) {
        auto queued = show({item}, {0, 0, 0});
        co_await queued;
    }
}

} // namespace game
