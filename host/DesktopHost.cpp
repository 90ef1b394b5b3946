#include "host/DesktopHost.h"

#include "host/DeviceId.h"
#include "host/SandboxPurchaseDialog.h"
#include "host/VideoAdOverlay.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/net/WebRequest.h"

#include <utility>
#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>

#ifndef IC_CHANNEL
#define IC_CHANNEL "desktop"
#endif

namespace host {

namespace {

constexpr int kPingTimeoutSeconds = 5;
constexpr double kPingPollSeconds = 0.1;

// Host and server text in a log line: printable, and short.
std::string ForLog(std::string_view text) {
    std::string out;
    for (unsigned char c : text.substr(0, 80))
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    if (text.size() > 80) out += "...";
    return out;
}

std::string PaymentName(std::string_view type) {
    if (type == "1") return "微信支付";
    if (type == "2") return "支付宝";
    return "未知";
}

} // namespace

std::string DesktopHost::BuildChannel() {
    return IC_CHANNEL;
}

DesktopHost::DesktopHost(DesktopHostOptions options) : options_(std::move(options)) {
    if (options_.channel.empty()) options_.channel = BuildChannel();
    if (options_.dataDir.empty() && engine::Runtime::Exists()) options_.dataDir = engine::Runtime::Current().dataDir();
}

DesktopHost::~DesktopHost() {
    if (auto* o = overlay_.Get()) o->Detach();
    if (auto* d = dialog_.Get()) d->Detach();
}

std::string DesktopHost::deviceId() {
    if (deviceId_.empty()) deviceId_ = DeviceId::LoadOrCreate(options_.dataDir / kDeviceIdFile);
    return deviceId_;
}

int64_t DesktopHost::UptimeSeconds() {
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return 0;
    return static_cast<int64_t>(ts.tv_sec);
}

int64_t DesktopHost::DeviceUptimeSeconds() {
    // On the virtual clock (counted frames) the device's date starts at the same moment every run;
    // its uptime then counts from a boot a fixed time before, so the boot time a save records
    // matches the next run's, as on a device that was not rebooted.
    if (engine::Runtime::Exists() && engine::Runtime::Current().virtualWallClock())
        return kVirtualBootSeconds + static_cast<int64_t>(engine::Runtime::Current().realtimeSinceStartup());
    return UptimeSeconds();
}

std::string DesktopHost::BootId() {
    if (engine::Runtime::Exists() && engine::Runtime::Current().virtualWallClock()) return kVirtualBootId;
    return ReadBootId("/proc/sys/kernel/random/boot_id");
}

std::string DesktopHost::ReadBootId(const std::filesystem::path& file) {
    // A kernel file of one short line (its size reads as 0): at most a few bytes of it.
    std::ifstream in(file);
    char buf[65] = {};
    in.read(buf, sizeof buf - 1);
    std::string id(buf, static_cast<size_t>(in.gcount()));
    if (auto end = id.find('\n'); end != std::string::npos) id.resize(end);
    return id;
}

VideoAdOverlay* DesktopHost::videoOverlay() const {
    return overlay_.Get();
}
SandboxPurchaseDialog* DesktopHost::purchaseDialog() const {
    return dialog_.Get();
}

std::optional<std::string> DesktopHost::OnCall(std::string_view method, const std::vector<std::string>& args) {
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
    if (method == "getChannel") return options_.channel;
    if (method == "CheckPermission") {
        Send("onPermission", "true");
        return std::nullopt;
    }
    if (method == "ReqIsHaveRecord") return "false";
    if (method == "SDKInit") {
        engine::LogInfo("host: SDK started");
        return std::nullopt;
    }
    if (method == "ReqNetWork") {
        CheckNetwork();
        return std::nullopt;
    }
    if (method == "SDKLogin") {
        nlohmann::ordered_json login = {
            {"uniqueId", deviceId()}, {"userImg", ""}, {"userName", ""}, {"kestroChannel", options_.channel}};
        Send("UserLoginResult", login.dump());
        return std::nullopt;
    }
    if (method == "WechatLogin") {
        engine::LogInfo("host: WeChat is not installed on the desktop");
        Send("WechatLoginResult", nlohmann::ordered_json{{"error", "-1"}, {"userInfo", ""}}.dump());
        return std::nullopt;
    }
    if (method == "IsWxAppInstalled") return "false";
    if (method == "LaunchMiniProgram") {
        engine::LogInfo("host: no mini programs on the desktop");
        Send("LaunchMiniProgramResult", "false");
        return std::nullopt;
    }
    if (method == "ShowCSAlert") {
        engine::LogInfo("host: customer service is reached through the game's web page on the desktop");
        return std::nullopt;
    }
    if (method == "PlayRewardAD" || method == "PlayFullAD" || method == "PlayInteractionAD") {
        PlayVideo(method == "PlayRewardAD");
        return std::nullopt;
    }
    if (method == "getIMEI") return deviceId();
    if (method == "SystemElapsedTime") return std::to_string(DeviceUptimeSeconds());
    if (method == "SystemBootId") return BootId();
    if (method == "TrackerRegister" || method == "TrackerLogin") {
        engine::LogInfo("host: attribution " + std::string(method));
        return std::nullopt;
    }
    if (method == "StartPurchase") {
        StartPurchase(arg(0));
        return std::nullopt;
    }
    if (method == "toMarket") {
        engine::LogInfo("host: no app market on the desktop (asked for " + ForLog(arg(0)) + " in " + ForLog(arg(1)) + ")");
        return "false";
    }
    if (method == "GetApk") {
        engine::LogInfo("host: installers are not downloaded on the desktop (" + ForLog(arg(0)) + ")");
        return std::nullopt;
    }
    if (method == "ShowLoading" || method == "HideLoading") {
        engine::LogInfo("host: " + std::string(method));
        return std::nullopt;
    }
    if (method == "wechatImgShare" || method == "wechatUrlShare") {
        engine::LogInfo("host: no WeChat sharing on the desktop");
        Send("OnShareComplete", "false");
        return std::nullopt;
    }
    if (method == "ScheduleLocalNoti" || method == "AskNotiPermi" || method == "CancelLocalNoti") {
        engine::LogInfo("host: local notification " + std::string(method) + " " + ForLog(arg(0)));
        return std::nullopt;
    }
    engine::LogWarning("host: no method " + ForLog(method));
    return std::nullopt;
}

void DesktopHost::CheckNetwork() {
    if (options_.serverUrl.empty()) {
        Send("NetworkResp", "false");
        return;
    }
    ++pingAsks_;
    if (ping_) return; // one check at a time; its outcome answers every ask
    ping_ = engine::WebRequest::Get(options_.serverUrl);
    ping_->timeout = kPingTimeoutSeconds;
    ping_->SendWebRequest();
    work_.Post(0, [this] { PollPing(); });
}

void DesktopHost::PollPing() {
    if (!ping_) return;
    if (!ping_->isDone()) {
        work_.Post(kPingPollSeconds, [this] { PollPing(); });
        return;
    }
    // Any reply of the server counts: the game's own heartbeat judges the rest.
    bool reached = ping_->responseCode() > 0;
    ping_.reset();
    for (int asks = std::exchange(pingAsks_, 0); asks > 0; --asks)
        Send("NetworkResp", reached ? "true" : "false");
}

void DesktopHost::PlayVideo(bool rewarded) {
    // The code the ad back-end gives when it has nothing to show.
    constexpr const char* kNoAd = "1003";
    if (overlay_) {
        // Every request gets its answer, or its caller waits for good; the playing one answers on its own.
        engine::LogWarning("host: a video is already playing; the new request has no ad to show");
        Send("OnVideoComplete", kNoAd);
        return;
    }
    auto* overlay = VideoAdOverlay::Open(rewarded ? VideoAdOverlay::Kind::Reward : VideoAdOverlay::Kind::Full,
                                         rewarded ? options_.rewardVideoSeconds : options_.fullVideoSeconds,
                                         [this](const std::string& result) {
                                             overlay_ = nullptr;
                                             Send("OnVideoComplete", result);
                                         });
    if (!overlay) {
        Send("OnVideoComplete", kNoAd);
        return;
    }
    overlay_ = overlay;
}

void DesktopHost::StartPurchase(const std::string& arg) {
    auto comma = arg.find(',');
    std::string goods = arg.substr(0, comma);
    if (comma == std::string::npos || goods.empty()) {
        engine::LogWarning("host: a purchase request without goods and payment type");
        Send("PurchaseResult", goods + ",-1,invalid purchase request");
        return;
    }
    if (dialog_) {
        Send("PurchaseResult", goods + ",-1,another purchase is open");
        return;
    }
    std::string type = arg.substr(comma + 1);
    auto* dialog = SandboxPurchaseDialog::Open(goods, PaymentName(type), [this, goods](bool confirmed) {
        dialog_ = nullptr;
        engine::LogInfo(std::string("host: sandbox purchase ") + (confirmed ? "confirmed" : "cancelled"));
        if (confirmed) Send("PurchaseResult", goods + ",0,");
        else Send("PurchaseResult", goods + "," + std::to_string(kPurchaseCancelled) + ",cancelled");
    });
    if (!dialog) {
        Send("PurchaseResult", goods + ",-1,the payment dialog cannot open");
        return;
    }
    dialog_ = dialog;
}

} // namespace host
