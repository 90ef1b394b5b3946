#include "game/shop/FullVideoTipPanel.h"

#include "game/shop/IAPManager.h"
#include "game/shop/VIPPurchasePanel.h"
#include "game/shop/ads/VideoManager.h"

#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/window/CloseWindow.h"
#include "game/ui/window/PopIn.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void FullVideoTipPanel::Show() {
    UIManager::Show<FullVideoTipPanel>().Forget();
}

std::optional<std::string> FullVideoTipPanel::GetLifeVIPGoodsID(const ConfShop* shop) {
    if (!shop || shop->membership.empty()) return std::nullopt;
    for (const auto& card : shop->membership)
        if (card.basis == "life") return card.goodsID;
    return shop->membership.front().goodsID;
}

void FullVideoTipPanel::Fields(engine::FieldVisitor& v) {
    v.Field("btnClose", btnClose);
    v.Field("btnTobeVIP", btnTobeVIP);
    v.Field("btnReject", btnReject);
}

void FullVideoTipPanel::Start() {
    auto& events = GameGlobal::Instance().EventManager();
    subscriptions_.push_back(
        events.OnPurchaseResult.Subscribe(this, [this](std::string, bool) { OnMembershipMaybeChanged(); }));
    subscriptions_.push_back(events.OnRestorePurchaseResult.Subscribe(this, [this](bool) { OnMembershipMaybeChanged(); }));
}

engine::Button* FullVideoTipPanel::rewardButton() const {
    auto* go = gameObject()->FindChild(kRewardButton);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

engine::Task<void> FullVideoTipPanel::OnShow() {
    if (btnClose) subscriptions_.push_back(btnClose->onClick.Subscribe(this, [this] { OnBtnCloseClick(); }));
    if (btnTobeVIP) subscriptions_.push_back(btnTobeVIP->onClick.Subscribe(this, [this] { OnBtnTobeVIPClick().Forget(); }));
    if (btnReject) subscriptions_.push_back(btnReject->onClick.Subscribe(this, [this] { OnBtnRejectClick(); }));
    if (auto* reward = rewardButton())
        subscriptions_.push_back(reward->onClick.Subscribe(this, [this] { OnBtnRewardClick().Forget(); }));
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    const bool rewardForm = conf && conf->fullAdReward;
    if (auto* normal = gameObject()->FindChild(kNormalGroup)) normal->SetActive(!rewardForm);
    if (auto* reward = gameObject()->FindChild(kRewardGroup)) reward->SetActive(rewardForm);
    if (rewardForm)
        if (auto* label = gameObject()->FindChild(kTipLabel))
            if (auto* text = label->GetComponent<engine::Text>())
                text->SetText("赞助商给您送来了1点体力\n <size=32>(此广告<color=#66cc66> 5秒 </color>即可关闭)</size>");
    if (auto* all = gameObject()->FindChild("groupAll")) {
        auto pop = PopIn(all->transform(), {0, 0, 1}, 0.25f);
        co_await pop;
    }
}

void FullVideoTipPanel::OnBtnCloseClick() {
    if (hiding_) return;
    VideoManager::PlayFullVideo().Forget();
    Hide();
}

engine::Task<void> FullVideoTipPanel::OnBtnTobeVIPClick() {
    if (!GetLifeVIPGoodsID(IAPManager::Shop())) {
        CommonUtils::ShowToast("会员功能暂未开放，敬请期待", 1500, {0, 0, 0});
        co_return;
    }
    auto open = VIPPurchasePanel::Show(VIPType::Life);
    co_await open;
}

engine::Task<void> FullVideoTipPanel::OnBtnRewardClick() {
    if (watching_ || hiding_) co_return;
    watching_ = true;
    TrackUtil::Track("full_reward_take", {{"action", "yes"}});
    engine::Handle<FullVideoTipPanel> self(this);
    auto video = VideoManager::PlayFullVideo();
    const bool shown = co_await video;
    if (!self) co_return;
    watching_ = false;
    if (!shown) co_return;
    engine::Button* reward = rewardButton();
    if (reward) reward->interactable = false;
    engine::GameObject* bar = nullptr;
    if (auto& find = UiHooks::Instance().homeEnergyBar) bar = find();
    if (bar && reward) {
        auto fly = CommonUtils::PlayGetEnergyAnim(1, reward->gameObject()->transform(), bar->transform());
        co_await fly;
    }
    if (self) self->Hide();
    PlayerData::Instance().AddEnergy(1, true);
    Requets::FullAdReward report;
    report.uid = PlayerData::Instance().GetUidStr();
    report.Send();
}

void FullVideoTipPanel::OnBtnRejectClick() {
    if (hiding_ || watching_) return;
    Hide();
    TrackUtil::Track("full_reward_take", {{"action", "no"}});
}

void FullVideoTipPanel::OnMembershipMaybeChanged() {
    if (PlayerData::Instance().IsVIP()) Hide();
}

void FullVideoTipPanel::Hide() {
    if (hiding_) return;
    hiding_ = true;
    CloseAfterExit(engine::Handle<engine::GameObject>(gameObject()), {}).Forget();
}

} // namespace game
