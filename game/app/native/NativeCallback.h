#pragma once
// The behaviour of the "NativeCallback" object: each host answer is a message name and one string,
// turned into typed values and handed to the part of the game that owns the outcome. Those parts
// sit above this one and install their handlers in Routes once, at boot; an answer nobody handles
// yet is logged.
// A malformed answer is handled as a failure, never a crash.

#include "engine/Component.h"
#include "game/core/Hook.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class NativeCallback : public engine::Component {
public:
    struct Routes {
        Hook<void()> noNetworkConfirm{"noNetworkConfirm"};                         // AppLoginManager
        Hook<void(const std::string&)> onSDKLogin{"onSDKLogin"};                   // AppLoginManager
        Hook<void(const std::string&)> onWechatLoginResult{"onWechatLoginResult"}; // AppLoginManager
        Hook<void()> networkCheck{"networkCheck"};                                 // NetworkManager.Check
        Hook<void(const std::string&)> onVideoComplete{"onVideoComplete"};         // VideoManager
        Hook<void(const std::string& goodsId, int code, const std::string& message)> purchaseResult{
            "purchaseResult"};
        Hook<void(const std::string& goodsId)> startPurchaseFromAppStore{"startPurchaseFromAppStore"};
        Hook<void(int code, const std::string& message)> restorePurchasesResult{"restorePurchasesResult"};
    };
    static Routes& routes();

    // The code a malformed purchase or restore answer is reported with.
    static constexpr int kMalformedCode = -1;

    // Hands one host answer to the callback object; dropped (logged) when there is none.
    static void Deliver(const std::string& message, const std::string& payload);
    // Routes one answer; an unknown message is logged.
    void Receive(const std::string& message, const std::string& payload);

    void Start() override;

    void NetworkResp(const std::string& msg);
    void noNetworkResp(const std::string& msg);
    void UserLoginResult(const std::string& msg);
    void WechatLoginResult(const std::string& msg);
    void OnVideoComplete(const std::string& msg);
    void onPermission(const std::string& msg);
    void OnShareComplete(const std::string& msg);
    void LaunchMiniProgramResult(const std::string& msg);
    void PurchaseResult(const std::string& msg);
    void StartPurchaseFromAppStore(const std::string& msg);
    void RestorePurchasesResult(const std::string& msg);

    // The payload cut at every comma.
    static std::vector<std::string> SplitFields(std::string_view payload);
    // A decimal int, the whole text; false for anything else.
    static bool ParseCode(std::string_view text, int& out);
};

} // namespace game
