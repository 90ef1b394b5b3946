#pragma once
// The run flags of the process: what start-up, the network watch and login found out, read by
// every server call.

#include <optional>
#include <string>

namespace game {

struct ChannelData;

class InitMark {
public:
    // The flags of this run (a runtime singleton, fresh in every test).
    static InitMark& Instance();

    bool isNativeApp = false;
    // Nothing reads it; this build runs on the desktop, so it stays false.
    bool isAndroid = false;
    bool isDebug = false;
    bool isSDKInit = false;
    std::string platform = "undefined";
    int abType = 0;
    bool hasNetwork = false;
    bool isSDKLogin = false;
    bool syncLocal = false;
    std::string userId = "test";
    std::optional<std::string> userName;
    std::optional<std::string> userImg;
    std::string version = "1.9.1";
    // The channel this build ships (the build setting IC_CHANNEL); the host may report another.
    std::string channel = BuildChannel();

    static std::string BuildChannel();

    // The settings of `channel`; none when the channel table does not list it.
    static const ChannelData* channelConfig();
    // The channel uses the ad mediation back-end.
    static bool isMediationAds();
    // WeChat binding can be offered: the account is not bound and the channel has the plug-in.
    static bool wechatAvailable();
};

} // namespace game
