#include "game/app/native/NativeCallback.h"

#include "game/app/native/AppManager.h"
#include "game/app/native/NativeInterface.h"
#include "game/data/player/InitMark.h"

#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace game {

namespace {

// Host text in a log line: printable and short (answers may be long or hostile).
std::string ForLog(std::string_view text) {
    std::string out;
    for (unsigned char c : text.substr(0, 64))
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    if (text.size() > 64) out += "...";
    return out;
}

void Unrouted(const char* message) {
    engine::LogWarning(std::string("host ") + message + ": nothing handles it yet");
}

} // namespace

NativeCallback::Routes& NativeCallback::routes() {
    return engine::Runtime::Current().Singleton<Routes>();
}

void NativeCallback::Deliver(const std::string& message, const std::string& payload) {
    auto* go = engine::GameObject::FindRoot(NativeInterface::kCallbackObjectName);
    auto* callback = go ? go->GetComponent<NativeCallback>() : nullptr;
    if (!callback) {
        engine::LogWarning("host answer " + ForLog(message) + " arrived with no NativeCallback object; dropped");
        return;
    }
    callback->Receive(message, payload);
}

void NativeCallback::Start() {
    gameObject()->SetName(NativeInterface::kCallbackObjectName);
}

void NativeCallback::Receive(const std::string& message, const std::string& payload) {
    using Handler = void (NativeCallback::*)(const std::string&);
    static const std::pair<std::string_view, Handler> kTable[] = {
        {"NetworkResp", &NativeCallback::NetworkResp},
        {"noNetworkResp", &NativeCallback::noNetworkResp},
        {"UserLoginResult", &NativeCallback::UserLoginResult},
        {"WechatLoginResult", &NativeCallback::WechatLoginResult},
        {"OnVideoComplete", &NativeCallback::OnVideoComplete},
        {"onPermission", &NativeCallback::onPermission},
        {"OnShareComplete", &NativeCallback::OnShareComplete},
        {"LaunchMiniProgramResult", &NativeCallback::LaunchMiniProgramResult},
        {"PurchaseResult", &NativeCallback::PurchaseResult},
        {"StartPurchaseFromAppStore", &NativeCallback::StartPurchaseFromAppStore},
        {"RestorePurchasesResult", &NativeCallback::RestorePurchasesResult},
    };
    for (auto& [name, handler] : kTable)
        if (name == message) {
            (this->*handler)(payload);
            return;
        }
    engine::LogWarning("host sent an unknown message " + ForLog(message) + "; ignored");
}

void NativeCallback::NetworkResp(const std::string& msg) {
    engine::LogError("host NetworkResp " + ForLog(msg));
    auto& mark = InitMark::Instance();
    if (msg == "false") mark.hasNetwork = false;
    if (!mark.isSDKInit) return;
    if (auto& check = routes().networkCheck) check();
    else Unrouted("NetworkResp");
}

void NativeCallback::noNetworkResp(const std::string&) {
    engine::LogError("host noNetworkResp");
    if (auto& confirm = routes().noNetworkConfirm) confirm();
    else Unrouted("noNetworkResp");
}

void NativeCallback::UserLoginResult(const std::string& msg) {
    // The login answer names the account: only its arrival is logged.
    engine::LogError("host userLoginResult");
    if (auto& login = routes().onSDKLogin) login(msg);
    else Unrouted("UserLoginResult");
}

void NativeCallback::WechatLoginResult(const std::string& msg) {
    // The user info may carry tokens: only the error code goes to the log.
    std::string code = "none";
    auto j = engine::TryParseJsonText<nlohmann::json>(msg);
    if (j && j->is_object() && j->contains("error")) {
        const auto& error = (*j)["error"];
        code = ForLog(error.is_string() ? error.get<std::string>() : error.dump());
    }
    engine::LogError("host WechatLoginResult error " + code);
    if (auto& wechat = routes().onWechatLoginResult) wechat(msg);
    else Unrouted("WechatLoginResult");
}

void NativeCallback::OnVideoComplete(const std::string& msg) {
    engine::LogError("host OnVideoComplete");
    if (auto& video = routes().onVideoComplete) video(msg);
    else Unrouted("OnVideoComplete");
}

void NativeCallback::onPermission(const std::string& msg) {
    engine::LogError("host onPermission:" + ForLog(msg));
    NativeInterface::OnPermission(msg == "true");
}

void NativeCallback::OnShareComplete(const std::string& msg) {
    engine::LogError("host OnShareComplete:" + ForLog(msg));
    NativeInterface::OnShareComplete(msg == "true");
}

void NativeCallback::LaunchMiniProgramResult(const std::string& msg) {
    engine::LogError("host LaunchMiniProgramResult");
    AppManager::LaunchMiniProgramResult(msg);
}

std::vector<std::string> NativeCallback::SplitFields(std::string_view payload) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t comma = payload.find(',', start);
        fields.emplace_back(payload.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

bool NativeCallback::ParseCode(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

void NativeCallback::PurchaseResult(const std::string& msg) {
    auto fields = SplitFields(msg);
    int code = 0;
    std::string goods = fields[0], message;
    if (fields.size() < 3 || !ParseCode(fields[1], code)) {
        engine::LogError("host PurchaseResult is malformed: " + ForLog(msg));
        code = kMalformedCode;
        message = "malformed purchase answer";
    } else {
        message = fields[2];
    }
    if (auto& result = routes().purchaseResult) result(goods, code, message);
    else Unrouted("PurchaseResult");
}

void NativeCallback::StartPurchaseFromAppStore(const std::string& msg) {
    if (auto& start = routes().startPurchaseFromAppStore) start(msg);
    else Unrouted("StartPurchaseFromAppStore");
}

void NativeCallback::RestorePurchasesResult(const std::string& msg) {
    auto fields = SplitFields(msg);
    int code = 0;
    std::string message;
    if (fields.size() < 2 || !ParseCode(fields[0], code)) {
        engine::LogError("host RestorePurchasesResult is malformed: " + ForLog(msg));
        code = kMalformedCode;
        message = "malformed restore answer";
    } else {
        message = fields[1];
    }
    if (auto& result = routes().restorePurchasesResult) result(code, message);
    else Unrouted("RestorePurchasesResult");
}

} // namespace game
