#include "game/shop/IAPManager.h"

#include "game/shop/PaymentSelectPanel.h"
#include "game/shop/ShopHooks.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/VIPPurchasePanel.h"

#include "game/app/native/NativeCallback.h"
#include "game/app/native/NativeInterface.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/dialogs/CommonConfirm.h"
#include "game/ui/dialogs/CommonTip.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/dialogs/Waiting.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <charconv>

namespace game {

namespace {

constexpr const char* kNoNetwork = "无法连接，请检查网络";

int64_t LastRestoreTime() {
    std::string text = engine::PlayerPrefs::GetString(IAPManager::kRestoreTimeKey, "");
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

} // namespace

IAPManager& IAPManager::Instance() {
    return engine::Runtime::Current().Singleton<IAPManager>();
}

void IAPManager::InstallHooks() {
    auto& routes = NativeCallback::routes();
    routes.purchaseResult.Install([](const std::string& goods, int code, const std::string& message) {
        Instance().PurchaseResult(goods, code, message).Forget();
    });
    routes.startPurchaseFromAppStore.Install([](const std::string& goods) { Instance().StartPurchaseFromAppStore(goods); });
    routes.restorePurchasesResult.Install(
        [](int code, const std::string& message) { Instance().RestorePurchasesResult(code, message).Forget(); });
    NativeInterface::SetPaymentChoice([]() -> engine::Task<std::optional<int>> {
        auto choice = PaymentSelectPanel::Show();
        std::optional<PaymentType> type = co_await choice;
        if (!type) co_return std::nullopt;
        co_return static_cast<int>(*type);
    });
}

const ConfShop* IAPManager::Shop() {
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    return conf && conf->iap ? conf->iap.get() : nullptr;
}

void IAPManager::StartPurchase(const std::string& goodsID, bool isFromAppStore) {
    engine::LogInfo("startPurchase : goodsID " + goodsID + "   isFromAppStore : " + (isFromAppStore ? "True" : "False"));
    if (!InitMark::Instance().hasNetwork) {
        CommonUtils::ShowToast(kNoNetwork, 2000, {0, 0, 0});
        return;
    }
    Run(goodsID).Forget();
    TrackUtil::Track("purchase", {{"isFromAppStore", isFromAppStore}, {"goodsId", goodsID}, {"step", "start"}});
}

engine::Task<void> IAPManager::Run(std::string goodsID) {
    auto asked = NativeInterface::StartPurchase(goodsID);
    const bool sent = co_await asked;
    if (!sent) co_return;
    const int id = ++purchaseId_;
    pending_ = goodsID;
    const double deadline = engine::Time::realtimeSinceStartup() + kAnswerTimeoutMs / 1000;
    auto answered = engine::WaitUntil(
        [this, id, deadline] { return purchaseId_ != id || !pending_ || engine::Time::realtimeSinceStartup() >= deadline; },
        kPollMs);
    co_await answered;
    if (purchaseId_ != id || !pending_) co_return;
    engine::LogError("the host did not answer the purchase of " + goodsID + "; it counts as failed");
    auto failed = PurchaseResult(goodsID, kNoAnswer, "no answer");
    co_await failed;
}

void IAPManager::StartPurchaseFromAppStore(const std::string& goodsID) {
    engine::LogInfo("startPurchase from app store : goodsID " + goodsID);
    TrackUtil::Track("jumpFromAppStore", {{"goodsId", goodsID}});
    ShowPurchasePanel(goodsID);
    StartPurchase(goodsID, true);
}

void IAPManager::ShowPurchasePanel(const std::string& goodsID) {
    VIPType type = isVIPGoods(goodsID);
    if (type == VIPType::Default) UIManager::Show<ShopPanel>().Forget();
    else VIPPurchasePanel::Show(type).Forget();
}

VIPType IAPManager::isVIPGoods(const std::string& goodsID) {
    const ConfShop* shop = Shop();
    if (!shop) return VIPType::Default;
    for (size_t i = 0; i < shop->membership.size() && i < static_cast<size_t>(VIPType::Cnt); ++i)
        if (shop->membership[i].goodsID == goodsID) return static_cast<VIPType>(i);
    return VIPType::Default;
}

std::optional<std::string> IAPManager::getIapType(const std::string& goodsId) {
    const ConfShop* shop = Shop();
    if (!shop) return std::nullopt;
    for (const auto& card : shop->membership)
        if (card.goodsID == goodsId) return card.type;
    for (const auto& pack : shop->itemPack.listGiftDouble)
        if (pack.goodsID == goodsId) return pack.type;
    for (const auto& pack : shop->itemPack.listGiftSingle)
        if (pack.goodsID == goodsId) return pack.type;
    return std::nullopt;
}

engine::Task<void> IAPManager::PurchaseResult(std::string goodsID, int errorCode, std::string errMsg) {
    engine::LogInfo("purchase errorCode " + std::to_string(errorCode) + ",msg:" + errMsg);
    // The answer ends the wait, whichever goods it names: the host handles one purchase at a time.
    pending_.reset();
    auto& events = GameGlobal::Instance().EventManager();
    if (errorCode != 0) {
        Json properties = {{"goodsId", goodsID}, {"step", errorCode == kCancelled ? "cancel" : "fail"}, {"errorCode", errorCode}};
        TrackUtil::Track("purchase", properties);
        Waiting::HideWaiting();
        if (errorCode == kDelayed) {
            CommonConfirmParam param;
            param.tip = "购买失败，可能是延迟引起的，请在5分钟后重新打开游戏，商品将自动到账，若未到账请联系客服帮您解决。";
            param.textSize = 32;
            param.textAnchor = engine::TextAnchor::MiddleLeft;
            CommonConfirm::ShowConfirmAsync(std::move(param)).Forget();
        } else {
            CommonUtils::ShowToast("购买失败", 2000, {0, 0, 0});
        }
        events.OnPurchaseResult.Invoke(goodsID, false);
        co_return;
    }
    TrackUtil::Track("purchase", {{"goodsId", goodsID}, {"step", "success"}});
    // The overlay goes whatever the refresh does: its failure has shown its own message.
    try {
        auto sync = ShopHooks::Instance().syncKeyInfo();
        co_await sync;
    } catch (const std::exception& e) {
        engine::LogError(std::string("key info refresh after a purchase failed: ") + e.what());
    }
    events.OnPurchaseResult.Invoke(goodsID, true);
    if (!PlayerData::Instance().hasGift) CommonTip::Show("购买成功");
    Waiting::HideWaiting();
    const auto type = getIapType(goodsID);
    const bool bindable = type && (*type == "32" || *type == "10" || *type == "11");
    if (InitMark::wechatAvailable() && InitMark::Instance().isAndroid && bindable) {
        CommonConfirmParam param;
        param.tip = "检测到您未登录微信，登录后可避免账户丢失，是否登录？";
        param.textAnchor = engine::TextAnchor::MiddleLeft;
        auto ask = CommonConfirm::ShowConfirmAsync(std::move(param));
        CommonConfirmState answer = co_await ask;
        if (answer == CommonConfirmState::confirm)
            if (auto& login = UiHooks::Instance().wechatLogin) login();
    }
}

void IAPManager::RestorePurchase() {
    if (!InitMark::Instance().hasNetwork) {
        CommonUtils::ShowToast(kNoNetwork, 2000, {0, 0, 0});
        return;
    }
    const int64_t now = TimeUtil::ServerTime();
    if (now < LastRestoreTime() + kRestoreCooldownSeconds) {
        CommonUtils::ShowToast("刚刚尝试过恢复，请稍后重试", 2000, {0, 0, 0});
        return;
    }
    engine::PlayerPrefs::SetString(kRestoreTimeKey, std::to_string(now));
    engine::PlayerPrefs::Save();
    Waiting::ShowWaiting();
    const bool forwarded = NativeInterface::RestorePurchase();
    TrackUtil::Track("restore_purchase", {{"step", "start"}});
    // No host request means no answer: end at once rather than leave the overlay up for good.
    if (!forwarded) RestorePurchasesResult(NativeCallback::kMalformedCode, "restore is not offered here").Forget();
}

engine::Task<void> IAPManager::RestorePurchasesResult(int errorCode, std::string errorMsg) {
    engine::LogInfo("RestorePurchasesResult errorCode " + std::to_string(errorCode) + " errorMessage " + errorMsg);
    auto& events = GameGlobal::Instance().EventManager();
    if (errorCode != 0) {
        TrackUtil::Track("restore_purchase", {{"step", "fail"}, {"errorCode", errorCode}});
        Waiting::HideWaiting();
        events.OnRestorePurchaseResult.Invoke(false);
        CommonUtils::ShowToast("恢复购买失败", 2000, {0, 0, 0});
        co_return;
    }
    TrackUtil::Track("restore_purchase", {{"step", "success"}, {"errorCode", 0}});
    CommonTip::Show("恢复购买成功");
    try {
        auto sync = ShopHooks::Instance().syncKeyInfo();
        co_await sync;
    } catch (const std::exception& e) {
        engine::LogError(std::string("key info refresh after a restore failed: ") + e.what());
    }
    events.OnRestorePurchaseResult.Invoke(true);
    Waiting::HideWaiting();
}

} // namespace game
