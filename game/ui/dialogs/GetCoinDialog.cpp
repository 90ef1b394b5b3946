/*
 * Counts down to two absolute server times and offers energy for a watched video. Start derives
 * both times from the player data, and Update rewrites the labels about once a second from the
 * server clock, so frame timing adds no drift to them. A click starts a task that is independent
 * of the dialog: it plays the video, reports and grants the energy, shows the reward and then
 * closes the dialog if it still exists. User data changes refresh the membership bubble and the
 * reward amount.
 */
#include "game/ui/dialogs/GetCoinDialog.h"
#include "game/ui/window/PopIn.h"

#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/core/TweenExt.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
#include "game/data/player/ItemNode.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/text/TextEx.h"
#include "game/ui/window/UiHooks.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace game {

namespace {

// Falls back to default values while no online configuration is loaded, so callers need no null
// check.
const OnlineConf& Conf() {
    static const OnlineConf defaults;
    const OnlineConf* c = ConfigMgr::Instance().GetOnlineConf();
    return c ? *c : defaults;
}

// Pads to at least two digits: 5 gives "05", 120 stays "120".
std::string Two(int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}

// Membership is read at each call, so the label and the later grant follow the state of that
// moment.
int VideoEnergy() {
    return PlayerData::Instance().IsVIP() ? GetCoinDialog::kVideoEnergyMember : GetCoinDialog::kVideoEnergy;
}

} // namespace

void GetCoinDialog::Fields(engine::FieldVisitor& v) {
    v.Field("totalLabel", totalLabel);
    v.Field("numLabel", numLabel);
    v.Field("labelRewardCount", labelRewardCount);
    v.Field("TitleImg", TitleImg);
    v.Field("groupAll", groupAll);
    v.Field("bubbleVIP", bubbleVIP);
    v.Field("videoButton", videoButton);
    v.Field("bubbleButton", bubbleButton);
    v.Field("closeButton", closeButton);
}

void GetCoinDialog::Awake() {
    if (videoButton) subscriptions_.push_back(videoButton->onClick.Subscribe(this, [this] { OnClick(); }));
    if (bubbleButton) subscriptions_.push_back(bubbleButton->onClick.Subscribe(this, [this] { OnBubbleClick(); }));
    if (closeButton) subscriptions_.push_back(closeButton->onClick.Subscribe(this, [this] { OnClose(); }));
}

engine::Task<void> GetCoinDialog::OnShow() {
    auto pop = PopIn(transform(), {0, 0, 1}, kPopSeconds);
    co_await pop;
}

// Example with a maximum of 5, energy 2 and a period of 300 s: the next point is due at last +
// 300, n is 5 - 2 - 1 = 2, and full energy comes at last + 900.
void GetCoinDialog::Start() {
    const PlayerData& me = PlayerData::Instance();
    recoverT_ = me.GetEnergyRecoverT();
    oneRecoverT = me.lastUEnergyT + recoverT_;
    // One is subtracted because oneRecoverT already covers the first missing point.
    int64_t n = static_cast<int64_t>(Conf().maxE) - me.energy - 1;
    if (n < 1) n = 0;
    finalRecoverT = oneRecoverT + n * recoverT_;
    UpdateLabel();
    RefreshBubble();
    userDataChanged_ =
        GameGlobal::Instance().EventManager().OnUserDataChange.Subscribe(this, [this] { RefreshBubble(); });
}

void GetCoinDialog::Update() {
    timer -= engine::Time::Get().deltaTime;
    if (timer <= 0) {
        UpdateLabel();
        // Adding 1 instead of resetting keeps the overshoot: a timer at -0.02 becomes 0.98, so the
        // refreshes do not slip later with every frame.
        timer += 1;
    }
}

std::string GetCoinDialog::FullTimeText(int64_t d) {
    if (d <= 0) return "00分";
    // Seconds are cut off, not rounded: 3725 becomes 3720, which is 62 minutes, so 1 hour and 02;
    // 59 gives "00分".
    int64_t s = d - d % 60;
    int64_t M = s / 60, m = M % 60;
    std::string text;
    if (M >= 60) text += std::to_string(s / 3600) + "小时";
    return text + Two(m) + "分";
}

void GetCoinDialog::UpdateLabel() {
    int64_t now = TimeUtil::ServerTime();
    int64_t d = finalRecoverT - now;
    if (d <= 0) {
        if (totalLabel) totalLabel->SetText("00分");
        if (numLabel) numLabel->SetText("00:00");
        return;
    }
    int64_t s = d - d % 60;
    if (totalLabel) totalLabel->SetText("恢复全部体力时间: " + FullTimeText(d));
    // Clamped, since the next point may already be due. The label then shows zero for this refresh
    // and the new count at the following one. The target moves by a single period per call, so
    // several missed periods take several refreshes to catch up.
    int64_t e = std::max<int64_t>(0, oneRecoverT - now);
    if (numLabel) numLabel->SetText(TimeUtil::FormatTimeString(e, false));
    // The next point came while full energy is still a minute or more away: count to the one after.
    if (s >= 60 && e == 0) oneRecoverT += recoverT_;
}

void GetCoinDialog::RefreshBubble() {
    // The offer needs both an open feature and a non-member; the panel is 700 high with the bubble
    // and 580 without it.
    bool offer = Conf().isVIPOpen() && !PlayerData::Instance().IsVIP();
    if (bubbleVIP) bubbleVIP->SetActive(offer);
    if (groupAll) groupAll->transform()->sizeDelta = offer ? kPanelWithBubble : kPanelPlain;
    if (labelRewardCount) labelRewardCount->SetText("体力x" + std::to_string(VideoEnergy()));
}

void GetCoinDialog::OnClick() {
    WatchVideo(engine::Handle<GetCoinDialog>(this)).Forget();
}

// Static and given a handle, because the dialog may be closed while the video plays. No member is
// touched until the last line, so an earned reward is still granted after the dialog has gone.
engine::Task<void> GetCoinDialog::WatchVideo(engine::Handle<GetCoinDialog> self) {
    engine::LogInfo("GetCoinDialog click");
    auto video = UiHooks::Instance().playRewardVideo(VideoTypeEnergy, {0, 0, 0}, true);
    bool rewarded = co_await video;
    // Without a reward nothing is reported or granted, and the dialog stays open for another try.
    if (!rewarded) co_return;
    // The report says 3 also when a member receives 6.
    SyncData(kVideoEnergy, true);
    int count = VideoEnergy();
    // Granted before the popup is awaited, so the energy does not depend on how long the popup
    // stays.
    PlayerData::Instance().AddEnergy(count, false);
    ItemReceiveData item;
    item.node = ItemNode::ParseOneItem(ItemType::Energy, count);
    item.needFly = true;
    // Without a home screen the icons fly nowhere; the grant and the popup go ahead.
    item.transformTo = UiHooks::Instance().homeEnergyBar();
    item.showDouble = false;
    // With no hook installed the popup is skipped and the dialog closes straight away.
    if (auto& show = RuleHooks::Instance().showRewards) {
        auto queued = show({item}, {0, 0, 0});
        co_await queued;
    }
    if (self) self->OnClose();
}

void GetCoinDialog::SyncData(int realCount, bool isVideo) {
    Requets::BonusStaff r;
    r.uid = PlayerData::Instance().GetUidStr();
    r.type.emplace(std::string_view(Requets::Const::BonusStaffType::ENERGY));
    r.num = realCount;
    r.isVideo = isVideo;
    r.Send();
}

void GetCoinDialog::OnBubbleClick() {
    // The lifelong card (0); the dialog stays open beneath.
    if (auto& open = UiHooks::Instance().openVipPurchasePanel) open(0);
}

void GetCoinDialog::OnClose() {
    // The close button and the end of WatchVideo can both get here; the guard turns a second call
    // into nothing while destruction is pending.
    if (!IsDestroyPending() && !gameObject()->IsDestroyPending()) engine::Destroy(gameObject());
}

} // namespace game
