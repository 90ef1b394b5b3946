#include "game/shop/ShopPanel.h"

#include "game/shop/IAPManager.h"
#include "game/shop/ShopGiftCards.h"

#include "game/app/assets/AssetsManager.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameGlobal.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/window/CloseWindow.h"
#include "game/ui/window/PopIn.h"
#include "game/ui/window/UiHooks.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/ui/Button.h"

namespace game {

namespace {

struct ShopState {
    bool isShowed = false;
};

ShopState& State() {
    return engine::Runtime::Current().Singleton<ShopState>();
}

void DestroyChildren(engine::GameObject* group) {
    if (!group) return;
    for (int i = 0; i < group->childCount(); ++i)
        if (!group->GetChild(i)->IsDestroyPending()) engine::Destroy(group->GetChild(i));
}

} // namespace

bool ShopPanel::isShowed() {
    return State().isShowed;
}

void ShopPanel::Fields(engine::FieldVisitor& v) {
    v.Field("groupAll", groupAll);
    v.Field("groupDouble", groupDouble);
    v.Field("groupSingle", groupSingle);
    v.Field("btnRecoverBought", btnRecoverBought);
    v.Field("btnClose", btnClose);
    v.Field("btnService", btnService);
}

void ShopPanel::Awake() {
    if (btnClose) subscriptions_.push_back(btnClose->onClick.Subscribe(this, [this] { OnCloseClick(); }));
    if (btnRecoverBought)
        subscriptions_.push_back(btnRecoverBought->onClick.Subscribe(this, [this] { OnBtnRecoverBoughtClick(); }));
    if (btnService) subscriptions_.push_back(btnService->onClick.Subscribe(this, [this] { OnBtnServiceClick(); }));
}

engine::Task<void> ShopPanel::OnShow() {
    RedDotMgr::Instance().Clear(RedDotType::Shop);
    State().isShowed = true;
    auto& events = GameGlobal::Instance().EventManager();
    subscriptions_.push_back(events.OnUserDataChange.Subscribe(this, [this] { RefreshUI().Forget(); }));
    subscriptions_.push_back(events.OnPurchaseResult.Subscribe(
        this, [this](std::string goods, bool success) { OnPurchaseResult(goods, success); }));
    RefreshUI().Forget();
    if (groupAll) {
        auto pop = PopIn(groupAll.Get(), {0, 0, 1}, 0.25f);
        co_await pop;
    }
}

engine::Task<void> ShopPanel::RefreshUI() {
    const int id = ++rebuild_;
    engine::Handle<ShopPanel> self(this);
    if (btnRecoverBought) btnRecoverBought->gameObject()->SetActive(!InitMark::Instance().isAndroid);
    auto loadDouble = AssetsManager::LoadAsync<engine::PrefabAsset>(ShopGiftDouble::kPrefabPath);
    auto doubleCard = co_await loadDouble;
    auto loadSingle = AssetsManager::LoadAsync<engine::PrefabAsset>(ShopGiftSingle::kPrefabPath);
    auto singleCard = co_await loadSingle;
    // Loaded first; from here to the last card nothing waits, so no two rebuilds interleave.
    if (!self || id != rebuild_) co_return;
    const ConfShop* shop = IAPManager::Shop();
    DestroyChildren(groupDouble.Get());
    DestroyChildren(groupSingle.Get());
    if (!shop) co_return;
    if (doubleCard && groupDouble) {
        for (const auto& pack : shop->itemPack.listGiftDouble) {
            if (pack.rewards.size() < 2) {
                engine::LogWarning("two-item pack " + pack.goodsID + " has fewer than two rewards; not shown");
                continue;
            }
            auto* go = engine::Instantiate(*doubleCard, groupDouble.Get());
            if (auto* card = go->GetComponent<ShopGiftDouble>()) card->SetData(pack);
        }
    }
    const bool unlimited = PlayerData::Instance().IsEnergyInfinite();
    if (groupAll) groupAll->sizeDelta = unlimited ? kBodyCombosOnly : kBodyBoth;
    if (groupSingle) groupSingle->SetActive(!unlimited);
    if (unlimited || !singleCard || !groupSingle) co_return;
    for (const auto& pack : shop->itemPack.listGiftSingle) {
        if (pack.rewards.empty()) {
            engine::LogWarning("one-item pack " + pack.goodsID + " has no reward; not shown");
            continue;
        }
        auto* go = engine::Instantiate(*singleCard, groupSingle.Get());
        if (auto* card = go->GetComponent<ShopGiftSingle>()) card->SetData(pack);
    }
}

void ShopPanel::OnPurchaseResult(const std::string&, bool success) {
    if (success) Hide();
}

void ShopPanel::OnCloseClick() {
    Hide();
}

void ShopPanel::OnBtnRecoverBoughtClick() {
    IAPManager::Instance().RestorePurchase();
}

void ShopPanel::OnBtnServiceClick() {
    if (!InitMark::Instance().hasNetwork) {
        CommonUtils::ShowToast("无法连接，请检查网络", 3000, {0, 0, 0});
        return;
    }
    TrackUtil::Track("vip_help", {{"item", "vip_help"}, {"kind", "shop"}});
    if (auto& launch = UiHooks::Instance().launchMiniProgram) launch();
}

void ShopPanel::Hide() {
    if (hiding_) return;
    hiding_ = true;
    CloseAfterExit(engine::Handle<engine::GameObject>(gameObject()), {}).Forget();
}

} // namespace game
