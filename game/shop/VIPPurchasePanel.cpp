#include "game/shop/VIPPurchasePanel.h"

#include "game/shop/IAPManager.h"
#include "game/shop/VIPPurchaseItem.h"

#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/window/CloseWindow.h"
#include "game/ui/window/PopIn.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

struct PanelState {
    bool isShowed = false;
};

PanelState& State() {
    return engine::Runtime::Current().Singleton<PanelState>();
}

} // namespace

engine::Task<engine::GameObject*> VIPPurchasePanel::Show(VIPType initType) {
    return UIManager::Show<VIPPurchasePanel>(initType);
}

bool VIPPurchasePanel::isShowed() {
    return State().isShowed;
}

int VIPPurchasePanel::DaysLeft(int64_t membership, int64_t now) {
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(membership - now)));
    return low / 86400 + 1;
}

void VIPPurchasePanel::Fields(engine::FieldVisitor& v) {
    v.Field("groupAll", groupAll);
    v.Field("btnRecover", btnRecover);
    v.Field("groupTitle", groupTitle);
    v.Field("groupLeftTime", groupLeftTime);
    v.Field("labelLeftTime", labelLeftTime);
    v.Field("labelEndTime", labelEndTime);
    v.Field("groupBuy", groupBuy);
    v.Field("listItem", listItem);
    v.Field("labelBtn", labelBtn);
    v.Field("btnBuy", btnBuy);
    v.Field("btnClose", btnClose);
    v.Field("btnService", btnService);
}

void VIPPurchasePanel::Awake() {
    for (auto& item : listItem) {
        if (!item || !item->button) continue;
        VIPPurchaseItem* raw = item.Get();
        subscriptions_.push_back(item->button->onClick.Subscribe(this, [this, raw] { OnTypeSelect(raw); }));
    }
    if (btnBuy) subscriptions_.push_back(btnBuy->onClick.Subscribe(this, [this] { OnBtnBuyClick(); }));
    if (btnClose) subscriptions_.push_back(btnClose->onClick.Subscribe(this, [this] { OnBtnCloseClick(); }));
    if (btnService) subscriptions_.push_back(btnService->onClick.Subscribe(this, [this] { OnBtnServiceClick(); }));
    if (btnRecover) subscriptions_.push_back(btnRecover->onClick.Subscribe(this, [this] { OnBtnRecoverBought(); }));
}

engine::Task<void> VIPPurchasePanel::OnShow(VIPType type) {
    RedDotMgr::Instance().Clear(RedDotType::VIP);
    State().isShowed = true;
    auto& events = GameGlobal::Instance().EventManager();
    subscriptions_.push_back(events.OnNextDay.Subscribe(this, [this] { RefreshUI(); }));
    subscriptions_.push_back(events.OnUserDataChange.Subscribe(this, [this] { RefreshUI(); }));
    subscriptions_.push_back(events.OnPurchaseResult.Subscribe(
        this, [this](std::string goods, bool success) { OnPurchaseResult(goods, success); }));
    RefreshUI();
    if (!PlayerData::Instance().isLifeVIP()) SwitchType(type);
    if (groupAll) PopIn(groupAll.Get(), {0, 0, 1}, 0.25f).Forget();
    co_return;
}

void VIPPurchasePanel::Update() {
    if (nextRefreshTime > 0 && nextRefreshTime < TimeUtil::ServerTime()) RefreshUI();
}

void VIPPurchasePanel::RefreshUI() {
    if (btnRecover) btnRecover->gameObject()->SetActive(!InitMark::Instance().isAndroid);
    const PlayerData& me = PlayerData::Instance();
    if (!me.IsVIP()) DrawNoVIP();
    else if (me.isLifeVIP()) DrawLife();
    else DrawMonth(me.membership);
}

void VIPPurchasePanel::SetState(VIPPurchasePanelState drawn) {
    if (drawn == VIPPurchasePanelState::LiftVIP) DrawLife();
    else if (drawn == VIPPurchasePanelState::MonthVIP) DrawMonth(PlayerData::Instance().membership);
    else DrawNoVIP();
}

void VIPPurchasePanel::DrawNoVIP() {
    nextRefreshTime = -1;
    if (groupLeftTime) groupLeftTime->SetActive(false);
    if (groupTitle) groupTitle->SetActive(true);
    if (groupBuy) groupBuy->SetActive(true);
    if (groupAll) groupAll->sizeDelta = kBodyWithCards;
    FillCards();
}

void VIPPurchasePanel::DrawLife() {
    nextRefreshTime = -1;
    if (groupTitle) groupTitle->SetActive(false);
    if (groupLeftTime) groupLeftTime->SetActive(true);
    if (labelLeftTime) labelLeftTime->SetText("您已拥有永久特权");
    if (labelEndTime) labelEndTime->gameObject()->SetActive(false);
    if (groupBuy) groupBuy->SetActive(false);
    if (groupAll) groupAll->sizeDelta = kBodyLife;
}

void VIPPurchasePanel::DrawMonth(int64_t membership) {
    if (groupTitle) groupTitle->SetActive(false);
    if (groupLeftTime) groupLeftTime->SetActive(true);
    if (labelLeftTime)
        labelLeftTime->SetText("您的特权剩余" + std::to_string(DaysLeft(membership, TimeUtil::ServerTime())) + "天");
    if (labelEndTime) {
        labelEndTime->gameObject()->SetActive(true);
        labelEndTime->SetText("到期时间:" + TimeUtil::FormatDateTime(membership, "yyyy年MM月dd日"));
    }
    if (groupBuy) groupBuy->SetActive(true);
    if (groupAll) groupAll->sizeDelta = kBodyWithCards;
    FillCards();
    nextRefreshTime = membership;
}

void VIPPurchasePanel::FillCards() {
    // Only the cards the window has: a surplus server entry is not shown, a missing one hides its card.
    const ConfShop* shop = IAPManager::Shop();
    for (size_t i = 0; i < listItem.size(); ++i) {
        if (!listItem[i]) continue;
        if (shop && i < shop->membership.size()) listItem[i]->SetConf(shop->membership[i]);
        else listItem[i]->SetConf(std::nullopt);
    }
    if (shop && shop->membership.size() > listItem.size())
        engine::LogWarning("the membership list has more cards than the window; the rest are not shown");
    // A chosen card that lost its record is chosen no longer.
    const auto at = static_cast<size_t>(selectType);
    if (selectType != VIPType::Default && (at >= listItem.size() || !listItem[at] || !listItem[at]->conf())) {
        selectType = VIPType::Default;
        for (auto& item : listItem)
            if (item) item->SetSelected(false);
        if (labelBtn) labelBtn->SetText("购买");
    }
}

void VIPPurchasePanel::SwitchType(VIPType type) {
    if (type == selectType) return;
    const auto at = static_cast<size_t>(type);
    if (at >= listItem.size() || !listItem[at] || !listItem[at]->conf()) return;
    selectType = type;
    for (auto& item : listItem)
        if (item) item->SetSelected(item->type == type);
    if (labelBtn) labelBtn->SetText("购买" + listItem[at]->conf()->info + "特权");
}

void VIPPurchasePanel::OnTypeSelect(VIPPurchaseItem* item) {
    if (item) SwitchType(item->type);
}

void VIPPurchasePanel::OnBtnBuyClick() {
    const auto at = static_cast<size_t>(selectType);
    if (selectType == VIPType::Default || at >= listItem.size() || !listItem[at] || !listItem[at]->conf()) return;
    IAPManager::Instance().StartPurchase(listItem[at]->conf()->goodsID, false);
}

void VIPPurchasePanel::OnBtnCloseClick() {
    Hide();
}

void VIPPurchasePanel::OnBtnServiceClick() {
    if (!InitMark::Instance().hasNetwork) {
        CommonUtils::ShowToast("无法连接，请检查网络", 3000, {0, 0, 0});
        return;
    }
    TrackUtil::Track("vip_help", {{"item", "vip_help"}, {"kind", "vip"}});
    if (auto& launch = UiHooks::Instance().launchMiniProgram) launch();
}

void VIPPurchasePanel::OnBtnRecoverBought() {
    IAPManager::Instance().RestorePurchase();
}

void VIPPurchasePanel::OnPurchaseResult(const std::string&, bool success) {
    if (success) Hide();
}

void VIPPurchasePanel::Hide() {
    if (hiding_) return;
    hiding_ = true;
    CloseAfterExit(engine::Handle<engine::GameObject>(gameObject()), {}).Forget();
}

} // namespace game
