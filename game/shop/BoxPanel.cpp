#include "game/shop/BoxPanel.h"

#include "game/shop/VIPPurchasePanel.h"

#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/window/CloseWindow.h"
#include "game/ui/window/PopIn.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

engine::Task<engine::GameObject*> BoxPanel::Show(BoxPanelData data) {
    return UIManager::Show<BoxPanel>(std::move(data));
}

void BoxPanel::Fields(engine::FieldVisitor& v) {
    v.Field("labelTip", labelTip);
    v.Field("labelAd", labelAd);
    v.Field("Box", Box);
    v.Field("Light", Light);
    v.Field("tipVip", tipVip);
    v.Field("btnNormal", btnNormal);
    v.Field("btnDouble", btnDouble);
    v.Field("btnBubble", btnBubble);
    v.Field("groupAll", groupAll);
}

engine::Task<void> BoxPanel::OnShow(BoxPanelData data) {
    data_ = std::move(data);
    Hook();
    if (btnBubble) bubble_ = btnBubble->onClick.Subscribe(this, [this] { OnVIPClick(); });
    if (labelTip) labelTip->SetText(data_.node.name + "x" + std::to_string(data_.node.count));
    RefreshVIPTip();
    userData_ = GameGlobal::Instance().EventManager().OnUserDataChange.Subscribe(this, [this] { RefreshVIPTip(); });
    if (Box) Box->SetAnimation(0, "idle", true);
    if (Light) Light->SetAnimation(0, "idle", true);
    if (groupAll) PopIn(groupAll->transform(), {0, 0, 1}, 0.25f).Forget();
    co_return;
}

void BoxPanel::Hook() {
    if (hooked_) return;
    hooked_ = true;
    if (btnNormal) buttons_.push_back(btnNormal->onClick.Subscribe(this, [this] { OnClickOpen(); }));
    if (btnDouble) buttons_.push_back(btnDouble->onClick.Subscribe(this, [this] { OnClickDouble().Forget(); }));
}

void BoxPanel::Unhook() {
    hooked_ = false;
    buttons_.clear();
}

void BoxPanel::RefreshVIPTip() {
    const bool vip = PlayerData::Instance().IsVIP();
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    if (tipVip) tipVip->SetActive(conf && conf->isVIPOpen() && !vip);
    if (labelAd) labelAd->SetText(vip ? "翻倍x4" : "翻倍x2");
}

void BoxPanel::OnClickOpen() {
    if (!hooked_) return;
    Unhook();
    TrackUtil::Track("boxpanel", {{"action", "normal"}});
    GetReward(false);
}

engine::Task<void> BoxPanel::OnClickDouble() {
    if (!hooked_) co_return;
    Unhook();
    TrackUtil::Track("boxpanel", {{"action", "double"}});
    engine::Handle<BoxPanel> self(this);
    bool watched = false;
    if (auto& play = UiHooks::Instance().playRewardVideo) {
        auto video = play(data_.videoType, {0, 0, 0}, true);
        watched = co_await video;
    }
    if (!self) co_return;
    if (watched) GetReward(true);
    else Hook();
}

void BoxPanel::OnVIPClick() {
    TrackUtil::Track("boxpanel", {{"action", "vip"}});
    VIPPurchasePanel::Show(VIPType::Life).Forget();
}

void BoxPanel::GetReward(bool isDouble) {
    if (isPlaying_ || opened_ > 0) return;
    isDouble_ = isDouble;
    isPlaying_ = true;
    engine::Handle<BoxPanel> self(this);
    auto ended = [self](const engine::TrackEntry& entry) {
        if (self && entry.isComplete && self->isPlaying_) self->OnAnimationEnd().Forget();
    };
    if (Box && Box->FindClip("open")) {
        Box->state.Complete.AddListener(ended);
        Box->Play("open", 1);
    } else {
        // Without the opening clip the box opens at once.
        OnAnimationEnd().Forget();
    }
}

engine::Task<void> BoxPanel::OnAnimationEnd() {
    if (opened_++ > 0) co_return;
    isPlaying_ = false;
    const ItemType type = data_.node.type;
    const int base = data_.node.count;
    const bool vip = PlayerData::Instance().IsVIP();
    SyncData(type, ReportedCount(base, isDouble_), isDouble_);
    const int count = GrantedCount(base, isDouble_, vip);
    auto& me = PlayerData::Instance();
    if (type == ItemType::Tip) me.AddTipCnt(count, true);
    else if (type == ItemType::Energy) me.AddEnergy(count, false);
    engine::Handle<engine::GameObject> window(gameObject());
    auto close = CloseAfterExit(window, {});
    co_await close;
    auto shown = ShowReward(type, count);
    co_await shown;
}

engine::Task<void> BoxPanel::ShowReward(ItemType type, int count) {
    ItemReceiveData item;
    item.node = ItemNode::ParseOneItem(type, count);
    item.showDouble = false;
    if (type == ItemType::Energy) {
        engine::GameObject* bar = nullptr;
        if (auto& find = UiHooks::Instance().homeEnergyBar) bar = find();
        item.needFly = bar != nullptr;
        item.transformTo = engine::Handle<engine::GameObject>(bar);
    }
    if (auto& show = RuleHooks::Instance().showRewards) {
        auto queued = show({item}, {0, 0, 0});
        co_await queued;
    }
}

void BoxPanel::SyncData(ItemType type, int count, bool isVideo) {
    Requets::BonusStaff r;
    r.uid = PlayerData::Instance().GetUidStr();
    if (type == ItemType::Tip) r.type = Requets::Const::BonusStaffType::TIP_CNT;
    else if (type == ItemType::Energy) r.type = Requets::Const::BonusStaffType::ENERGY;
    else r.type = "";
    r.num = count;
    r.isVideo = isVideo;
    r.Send();
}

} // namespace game
