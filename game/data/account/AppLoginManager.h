#pragma once
// Brings the account up and keeps it in line with the server: the patch check, the host's SDK
// login, the game-server login, the push of the local record and the pull of the server's, the
// WeChat binding and the re-read of the key data. Every wait on the host ends: an answer that does
// not come within its time-out counts as a failure.

#include "engine/Task.h"
#include "game/core/JsonRecord.h"

#include <functional>
#include <string>

namespace game {

class PlayerData;

class AppLoginManager {
public:
    // How long the host may take to answer a login or a WeChat authorisation.
    static constexpr double kSdkLoginTimeoutMs = 30'000;
    static constexpr double kWechatTimeoutMs = 60'000;
    // The host is asked again after an answer without an account, waiting longer each time.
    static constexpr double kRetryFirstMs = 500;
    static constexpr double kRetryMaxMs = 8'000;
    static constexpr int kMaxSdkRetries = 6;
    static constexpr int kToastMs = 3000;

    struct State {
        bool sdkLoginResult = false;
        // A login was asked of the host and its wait has not timed out: only then is an answer taken.
        bool sdkLoginAsked = false;
        Json userInfoJson = Json::object();
        std::function<void()> noNetworkCallback;
        std::string WechatLoginResult;
        int sdkRetries = 0;
        double nextRetryMs = kRetryFirstMs;
    };
    static State& state();

    static engine::Task<int> CheckUpdate();
    static engine::Task<void> TryCallServer(bool forceUpdate);
    static void OnSDKLogin(const std::string& userInfo);
    static engine::Task<void> AppUserLogin(bool forceUpdate, bool forcePush);
    static engine::Task<void> TestUserLogin(bool forceUpdate);
    static engine::Task<bool> SyncUserDataToServer();
    static engine::Task<bool> UpdateUserDataFromServer();
    static void RegisterAnalyticsUser(const PlayerData& player);
    static void WechatLogin();
    static void OnWechatLoginResult(const std::string& message);
    static engine::Task<void> TrySyncKeyInfo();
    static void NoNetworkConfirm();
    static void SetupAdvertisement(const std::string&) {}

    // The host's login answer as it may be logged: without its signature.
    static std::string ForLog(const Json& answer);

private:
    static engine::Task<void> HandleSdkLogin(std::string userInfo);
    static engine::Task<void> RetrySdkLogin();
    static engine::Task<void> Wechat();
    static engine::Task<bool> ChooseAccount(const std::string& other, const Json& userInfo);
};

} // namespace game
