/*
 * Shows the player's energy from a local count that trails the player record. Energy events only
 * queue their amounts; Update folds the queue into the count, limits it by the record and redraws
 * the labels, at once after a change and otherwise every second. A resync drops the queue and
 * takes the record's value directly. VIP state is polled on the same refresh, and its picture is
 * loaded only when the state flips.
 */
#include "game/ui/widgets/EnergyBar.h"

#include "engine/ui/Button.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/data/player/VIPType.h"

#include <algorithm>
#include <numeric>

namespace game {

namespace {

bool VipOpen() {
    // A missing online config counts as VIP closed.
    const OnlineConf* c = ConfigMgr::Instance().GetOnlineConf();
    return c && c->isVIPOpen();
}

// Both parameters are taken by value because the coroutine outlives the call. The handle is tested
// after the wait, since the image may be destroyed while the sprite loads.
engine::Task<void> LoadPicture(engine::Handle<engine::Image> image, std::string path) {
    auto load = AssetsManager::LoadAsync<engine::Sprite>(path);
    auto sprite = co_await load;
    if (image && sprite) image->sprite = sprite;
}

double RealNow() {
    return engine::Runtime::Current().realtimeSinceStartup();
}

} // namespace

void EnergyBar::Fields(engine::FieldVisitor& v) {
    v.Field("imgBg", imgBg);
    v.Field("iconImg", iconImg);
    v.Field("cntLabel", cntLabel);
    v.Field("imgInfinite", imgInfinite);
    v.Field("timeLabel", timeLabel);
    v.Field("btnVIP", btnVIP);
}

void EnergyBar::Start() {
    energy = PlayerData::Instance().energy;
    auto& ev = GameGlobal::Instance().EventManager();
    subscriptions_.push_back(ev.OnEnergyChanged.Subscribe(this, [this](int add) { OnEnergyChanged(add); }));
    subscriptions_.push_back(ev.OnUserDataChange.Subscribe(this, [this] { OnResyncFromServer(); }));
    subscriptions_.push_back(ev.OnResyncFromServer.Subscribe(this, [this] { OnResyncFromServer(); }));
    subscriptions_.push_back(
        ev.OnApplicationFocusSync.Subscribe(this, [this](bool syncing) { isSyncingFromServer = syncing; }));
    InitBtnVIP();
    if (btnVIP)
        if (auto* button = btnVIP->GetComponent<engine::Button>())
            subscriptions_.push_back(button->onClick.Subscribe(this, [this] { OnPlushBtnClick(); }));
}

void EnergyBar::OnPlushBtnClick() {
    // With no hook installed the tap does nothing.
    if (auto& open = UiHooks::Instance().openVipPurchasePanel) open(static_cast<int>(VIPType::Life));
}

void EnergyBar::setVIP(bool value) {
    // isVIP_ starts false, so the button keeps its initial picture, with no load, until the player
    // is first seen as VIP.
    if (value == isVIP_) return;
    isVIP_ = value;
    RefreshVIPUI();
}

void EnergyBar::InitBtnVIP() {
    const bool open = VipOpen();
    if (btnVIP) btnVIP->SetActive(open);
    if (imgBg)
        imgBg->gameObject()->transform()->sizeDelta =
            open ? engine::Vector2{255, 56} : engine::Vector2{220, 56};
    // The membership panel is not part of this build, so it has never been shown.
    if (!open || PlayerData::Instance().IsVIP()) RedDotMgr::Instance().Clear(RedDotType::VIP);
}

void EnergyBar::OnResyncFromServer() {
    // The record's value is taken whole, so amounts still queued are dropped instead of being
    // added on top of it.
    changes.clear();
    energy = PlayerData::Instance().energy;
    UpdateCntLabel();
    InitBtnVIP();
}

void EnergyBar::Update() {
    // During a sync the labels stand still and changes keep queueing; they are applied on the
    // first frame afterwards unless a resync clears them.
    if (isSyncingFromServer) return;
    const int held = PlayerData::Instance().energy;
    if (!changes.empty()) {
        // A queued 0 means "take the record's value" and overrides the other amounts in the queue.
        if (std::find(changes.begin(), changes.end(), 0) != changes.end())
            energy = held;
        else
            energy += std::accumulate(changes.begin(), changes.end(), 0);
        // With 3 shown, +1 and +1 queued and 4 in the record, the sum 5 is cut to 4. The inner max
        // keeps the upper bound from falling below 0, which std::clamp does not allow.
        energy = std::clamp(energy, 0, std::max(0, held));
        changes.clear();
        nextSyncTime = RealNow() + 10;
        refreshDue_ = true;
    }
    // nextUpdateTime starts at 0, so the first Update already draws the bar. A refresh caused by a
    // change also restarts the one-second wait.
    if (refreshDue_ || RealNow() >= nextUpdateTime) {
        refreshDue_ = false;
        nextUpdateTime = RealNow() + 1;
        RefreshBar();
    }
}

void EnergyBar::RefreshBar() {
    UpdateCntLabel();
    UpdateTimeLabel();
    UpdateVIP();
}

void EnergyBar::UpdateCntLabel() {
    const bool infinite = PlayerData::Instance().IsEnergyInfinite();
    if (imgInfinite) imgInfinite->gameObject()->SetActive(infinite);
    if (!cntLabel) return;
    cntLabel->gameObject()->SetActive(!infinite);
    if (infinite) return;
    cntLabel->SetText(std::to_string(energy));
    const float width = cntLabel->preferredWidth();
    // Keeps the number within 38 units: a width of 76 is scaled by 0.5, while anything up to about
    // 63 stays at 0.6. The text must be set before it is measured, and a zero width must not reach
    // the division.
    const float s = width > 0 ? std::min(0.6f, 38.0f / width) : 0.6f;
    cntLabel->gameObject()->transform()->localScale = {s, s, 1};
}

void EnergyBar::UpdateTimeLabel() {
    if (!timeLabel) return;
    // Compares the count on display, not the record, so the label agrees with the number beside
    // it.
    if (energy >= PlayerData::EnergyCap()) {
        timeLabel->SetText("已满");
        return;
    }
    auto& me = PlayerData::Instance();
    const int64_t t = me.GetEnergyRecoverT();
    const int64_t now = TimeUtil::ServerTime();
    int64_t next = me.lastUEnergyT + t;
    // A last-recovery time ahead of the server clock would give a wait longer than one interval,
    // so a full interval from now is shown instead. The record is not altered, so the countdown
    // stays at t until the clock catches up.
    if (me.lastUEnergyT > now) {
        engine::LogWarning("下次回复体力的时间超过了现在的时间，所以重新设置: " +
                           std::to_string(me.lastUEnergyT) + " / " + std::to_string(now));
        next = now + t;
    }
    // With t = 300, a last recovery at 1000 and now 1120, 180 remain. A point that is overdue
    // shows 0, not a negative time.
    timeLabel->SetText(TimeUtil::FormatTimeString(std::clamp<int64_t>(next - now, 0, t), false));
}

void EnergyBar::UpdateVIP() {
    setVIP(PlayerData::Instance().IsVIP());
}

void EnergyBar::RefreshVIPUI() {
    if (!btnVIP) return;
    auto* image = btnVIP->GetComponent<engine::Image>();
    if (!image) return;
    LoadPicture(image, isVIP_ ? VipPicture : NoVipPicture).Forget();
}

} // namespace game
