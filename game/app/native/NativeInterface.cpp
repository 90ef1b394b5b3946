#include "game/app/native/NativeInterface.h"

#include "game/app/native/AppManager.h"
#include "game/app/native/NativeCallback.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameGlobal.h"
#include "game/core/GameUtil.h"
#include "game/data/config/ChannelData.h"
#include "game/data/player/InitMark.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/window/UiHooks.h"
#include "game/ui/dialogs/Waiting.h"

#include "host/DesktopHost.h"
#include "host/DeviceId.h"
#include "host/NativeHost.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace game {

namespace {

struct NativeState {
    std::unique_ptr<host::NativeHost> jc;
    engine::Handle<engine::GameObject> gameObject;
    bool isLoading = false;
    std::function<void(bool)> permissionCallback;
    std::function<void(bool)> shareCallback;
    NativeInterface::PaymentChoice paymentChoice;
    bool missingHostLogged = false;
};

NativeState& State() {
    return engine::Runtime::Current().Singleton<NativeState>();
}

bool IsTrue(const std::optional<std::string>& result) {
    return result && *result == "true";
}

} // namespace

void NativeInterface::SetHost(std::unique_ptr<host::NativeHost> host) {
    auto& s = State();
    s.jc = std::move(host);
    s.missingHostLogged = false;
    if (!s.jc) return;
    s.jc->SetReceiver([](const std::string& message, const std::string& payload) {
        GameUtil::RunInMainThread([message, payload] { NativeCallback::Deliver(message, payload); });
    });
}

host::NativeHost* NativeInterface::host() {
    return State().jc.get();
}

std::optional<std::string> NativeInterface::callAndroid(const std::string& methodName,
                                                        const std::optional<std::string>& para) {
    auto& s = State();
    if (!s.jc) {
        if (!s.missingHostLogged) engine::LogWarning("no native host: " + methodName + " is not reached");
        s.missingHostLogged = true;
        return std::nullopt;
    }
    return para ? s.jc->Call(methodName, *para) : s.jc->Call(methodName);
}

std::optional<std::string> NativeInterface::callAndroid(const std::string& methodName, const std::string& arg1,
                                                        const std::string& arg2) {
    auto& s = State();
    if (!s.jc) {
        if (!s.missingHostLogged) engine::LogWarning("no native host: " + methodName + " is not reached");
        s.missingHostLogged = true;
        return std::nullopt;
    }
    return s.jc->Call(methodName, arg1, arg2);
}

void NativeInterface::Startkup() {
    auto& s = State();
    if (!s.gameObject) {
        auto* go = engine::GameObject::Create(kCallbackObjectName);
        go->AddComponent<NativeCallback>();
        go->dontDestroyOnLoad = true;
        s.gameObject = go;
    }
    if (auto channel = callAndroid("getChannel")) InitMark::Instance().channel = *channel;
}

engine::GameObject* NativeInterface::gameObject() {
    return State().gameObject.Get();
}

void NativeInterface::CheckPermission(std::function<void(bool)> callBack) {
    State().permissionCallback = std::move(callBack);
    callAndroid("CheckPermission");
}

bool NativeInterface::ReqIsHaveRecord() {
    return IsTrue(callAndroid("ReqIsHaveRecord"));
}

void NativeInterface::SDKInit() {
    const ChannelData* channel = InitMark::channelConfig();
    if (!channel) {
        engine::LogError("channel is invalidate " + InitMark::Instance().channel);
        return;
    }
    nlohmann::ordered_json para = {
        {"adType", channel->adType}, {"adAppId", channel->adid}, {"wechatAppID", channel->wxid}, {"gameID", channel->gameid}};
    callAndroid("SDKInit", para.dump());
}

void NativeInterface::ReqNetWork() {
    callAndroid("ReqNetWork");
}

void NativeInterface::SDKLogin() {
    GameGlobal::Instance().EventManager().OnLoadingState.Invoke(-1, "正在登录账号");
    callAndroid("SDKLogin");
}

void NativeInterface::InstallUiHooks() {
    auto& hooks = UiHooks::Instance();
    hooks.launchMiniProgram.Install([] { AppManager::LaunchMiniProgram(); });
    hooks.presentRate.Install([] { PresentRate(); });
}

void NativeInterface::WechatLogin() {
    callAndroid("WechatLogin");
}

bool NativeInterface::IsWxAppInstalled() {
    return IsTrue(callAndroid("IsWxAppInstalled"));
}

void NativeInterface::LaunchMiniProgram(const std::string& url) {
    callAndroid("LaunchMiniProgram", url);
}

void NativeInterface::ShowCSAlert() {
    callAndroid("ShowCSAlert");
}

void NativeInterface::PlayRewardAD() {
    const ChannelData* channel = InitMark::channelConfig();
    callAndroid("PlayRewardAD", channel ? channel->adRewardid : std::string());
}

void NativeInterface::PlayFullAD() {
    const ChannelData* channel = InitMark::channelConfig();
    int adType = channel ? channel->adType : 0;
    callAndroid(adType != 0 ? "PlayInteractionAD" : "PlayFullAD", channel ? channel->adInterId : std::string());
}

std::string NativeInterface::getIMEI() {
    return callAndroid("getIMEI").value_or("");
}

std::string NativeInterface::LocalDeviceId() {
    return host::DeviceId::LoadOrCreate(engine::Runtime::Current().dataDir() / host::DesktopHost::kDeviceIdFile);
}

int64_t NativeInterface::GetSystemUptimeInSecond() {
    auto text = callAndroid("SystemElapsedTime");
    if (!text) return 0;
    int64_t seconds = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    if (ec != std::errc() || end != text->data() + text->size() || text->empty()) {
        engine::LogWarning("host uptime is not a whole number");
        return 0;
    }
    // An uptime is never negative and never longer than a device lives; beyond that it is garbage.
    constexpr int64_t kMaxUptime = int64_t{100} * 366 * 24 * 3600;
    if (seconds < 0 || seconds > kMaxUptime) {
        engine::LogWarning("host uptime " + *text + " is out of range; taken as 0");
        return 0;
    }
    return seconds;
}

std::string NativeInterface::GetSystemBootId() {
    auto text = callAndroid("SystemBootId");
    if (!text) return "";
    // An identifier, not text to keep: anything long or unprintable counts as none.
    if (text->size() > 64) return "";
    for (unsigned char c : *text)
        if (c <= 0x20 || c >= 0x7F) return "";
    return *text;
}

void NativeInterface::TrackerRegister() {
    callAndroid("TrackerRegister");
}

void NativeInterface::TrackerLogin() {
    callAndroid("TrackerLogin");
}

void NativeInterface::SetPaymentChoice(PaymentChoice choice) {
    State().paymentChoice = std::move(choice);
}

engine::Task<bool> NativeInterface::StartPurchase(std::string goodsId) {
    auto choice = State().paymentChoice;
    if (!choice) {
        engine::LogWarning("StartPurchase: no payment choice is registered; nothing is bought");
        co_return false;
    }
    auto chosen = choice();
    std::optional<int> type = co_await chosen;
    if (!type) co_return false;
    Waiting::ShowWaiting();
    callAndroid("StartPurchase", goodsId + "," + std::to_string(*type));
    co_return true;
}

void NativeInterface::GotoAppStore() {
    TrackUtil::Track("hot_update", {{"step", "gotoStore"}});
    const ChannelData* channel = InitMark::channelConfig();
    const std::string& name = InitMark::Instance().channel;
    if (channel && !channel->market.empty()) {
        auto result = callAndroid("toMarket", channel->applicationId, channel->market);
        if (result && *result == "false") CommonUtils::ShowToast("未从应用市场找到该游戏", 2000);
    } else {
        std::string base = ChannelData::APK_URL();
        if (base.empty()) engine::LogWarning("no installer address is configured");
        else callAndroid("GetApk", base + "vatuk_" + name + ".apk");
    }
    engine::LogWarning("game Channel is:" + name);
}

void NativeInterface::ShowLoading() {
    auto& s = State();
    if (s.isLoading) return;
    s.isLoading = true;
    callAndroid("ShowLoading");
}

void NativeInterface::HideLoading() {
    auto& s = State();
    if (!s.isLoading) return;
    s.isLoading = false;
    callAndroid("HideLoading");
}

bool NativeInterface::isLoading() {
    return State().isLoading;
}

void NativeInterface::wechatImgShare(const std::string& url, int scene, std::function<void(bool)> callBack) {
    State().shareCallback = std::move(callBack);
    callAndroid("wechatImgShare", url + "|" + std::to_string(scene));
}

void NativeInterface::wechatUrlShare(const std::string& url, const std::string& title, const std::string& desc,
                                     int scene, std::function<void(bool)> callBack) {
    State().shareCallback = std::move(callBack);
    callAndroid("wechatUrlShare", url + "|" + std::to_string(scene) + "|" + title + "|" + desc);
}

void NativeInterface::InitAdvertisement(const std::string&, const std::string&) {}

void NativeInterface::RegisterIapHandlerFromAppStore() {
    engine::LogInfo("RegisterIapHandlerFromAppStore");
}

void NativeInterface::OnPermission(bool suc) {
    auto callback = std::exchange(State().permissionCallback, nullptr);
    if (!callback) {
        engine::LogWarning("a permission answer with no request waiting; ignored");
        return;
    }
    callback(suc);
}

void NativeInterface::OnShareComplete(bool suc) {
    if (auto& callback = State().shareCallback) callback(suc);
}

} // namespace game
