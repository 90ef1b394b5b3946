#pragma once
// The game's only way to reach the native host: one operation per host method, called by name with
// zero to two string arguments, answered at once by a string or none. Work the host finishes later
// is answered through messages to the "NativeCallback" object (NativeCallback.h).

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace host {
class NativeHost;
}

namespace game {

class NativeInterface {
public:
    static constexpr const char* kCallbackObjectName = "NativeCallback";

    // The host of this run (the launcher's desktop host, a test's scripted host). Its answers are
    // posted to the main-thread queue and delivered to the callback object there.
    static void SetHost(std::unique_ptr<host::NativeHost> host);
    static host::NativeHost* host();

    // The primitive: none when the host returns none, or when there is no host (logged once).
    static std::optional<std::string> callAndroid(const std::string& methodName,
                                                  const std::optional<std::string>& para = std::nullopt);
    static std::optional<std::string> callAndroid(const std::string& methodName, const std::string& arg1,
                                                  const std::string& arg2);

    // Creates the callback object and stores the host's channel in InitMark.
    static void Startkup();
    // Connects the settings panel's customer-service row and the rating prompt to the host (the
    // WeChat row goes through the account's login).
    static void InstallUiHooks();
    static engine::GameObject* gameObject();

    static void CheckPermission(std::function<void(bool)> callBack);
    static bool ReqIsHaveRecord();
    static void SDKInit();
    static void ReqNetWork();
    static void SDKLogin();
    static void WechatLogin();
    static bool IsWxAppInstalled();
    static void LaunchMiniProgram(const std::string& url);
    static void ShowCSAlert();
    static void PlayRewardAD();
    static void PlayFullAD();
    static std::string getIMEI();
    // The id of this installation off the native path: made once and kept in the data folder,
    // where the desktop host keeps the id it logs in with.
    static std::string LocalDeviceId();
    static int64_t GetSystemUptimeInSecond();
    // Names the current boot of the device; empty when the host cannot tell one boot from another.
    static std::string GetSystemBootId();
    static void TrackerRegister();
    static void TrackerLogin();

    // The purchase: the payment choice first, then the host with "goodsId,type" under the wait
    // mask, which stays until the purchase answer is handled. True once the host was asked; false
    // when the player closed the choice (nothing was sent, no mask shown).
    static engine::Task<bool> StartPurchase(std::string goodsId);
    // The payment choice the shop registers: yields the chosen payment type's number, or none
    // when the player closed the choice.
    using PaymentChoice = std::function<engine::Task<std::optional<int>>()>;
    static void SetPaymentChoice(PaymentChoice choice);

    static void GotoAppStore();
    static void ShowLoading();
    static void HideLoading();
    static bool isLoading();
    static void wechatImgShare(const std::string& url, int scene, std::function<void(bool)> callBack);
    static void wechatUrlShare(const std::string& url, const std::string& title, const std::string& desc, int scene,
                               std::function<void(bool)> callBack);

    // Not reached on this platform.
    static std::string ReqIDFA() { return ""; }
    static std::string GetWebLocalData() { return ""; }
    static std::string ReqLocalData() { return ""; }
    static void PresentRate() {}
    static void InitAdvertisement(const std::string& rewardsID, const std::string& fullID);
    // False: this platform's host takes no restore request, so no answer will come.
    static bool RestorePurchase() { return false; }
    static void ClearUserData() {}
    static void RegisterIapHandlerFromAppStore();
    static void RemoveIapHandlerFromAppStore() {}
    static void ReqNoNetwork() {}
    static void AskNotiPermi() {}
    static void ScheduleLocalNoti(const std::string&) {}

    // Answer plumbing for NativeCallback. The permission callback runs for the first answer
    // only: a later answer to the same request is ignored.
    static void OnPermission(bool suc);
    static void OnShareComplete(bool suc);
};

} // namespace game
