#pragma once
// The host a player on Linux gets. It answers as a desktop can: the channel of the build,
// permission granted, the network as the game server setting and the server's answers say, a
// device id made once and kept in the data folder as the account, the uptime from the system
// clock, no WeChat. Store, installer, customer-service and notification calls are only logged;
// no host or server text ever becomes a command. Videos are a countdown overlay in the game window
// and purchases a sandbox confirmation: nothing is ever paid.

#include "host/NativeHost.h"
#include "host/TimedQueue.h"

#include "engine/Handle.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class WebRequest;
}

namespace host {

class SandboxPurchaseDialog;
class VideoAdOverlay;

struct DesktopHostOptions {
    std::string channel;     // empty: the channel of the build
    std::string serverUrl;   // the game server's base address; empty: offline
    std::filesystem::path dataDir; // empty: the runtime's data folder
    double rewardVideoSeconds = 5;
    double fullVideoSeconds = 3;
};

class DesktopHost : public NativeHost {
public:
    static constexpr const char* kDeviceIdFile = "device-id";
    // The cancel code the payment providers report.
    static constexpr int kPurchaseCancelled = -30002;

    explicit DesktopHost(DesktopHostOptions options = {});
    ~DesktopHost() override;

    static std::string BuildChannel();
    const std::string& channel() const { return options_.channel; }
    std::string deviceId();
    // Whole seconds since the machine booted.
    static int64_t UptimeSeconds();
    // What the host reports as the device's uptime: the machine's, or on the virtual clock the
    // seconds since a boot kVirtualBootSeconds before the run started.
    static constexpr int64_t kVirtualBootSeconds = 3600;
    static int64_t DeviceUptimeSeconds();
    // The kernel's identity of this boot (a new one after every reboot); on the virtual clock one
    // fixed name, as its boot is the same every run. Empty when the system does not say.
    static std::string BootId();
    static constexpr const char* kVirtualBootId = "virtual-boot";
    // The first line of a boot-id file; empty when there is none.
    static std::string ReadBootId(const std::filesystem::path& file);

    VideoAdOverlay* videoOverlay() const;
    SandboxPurchaseDialog* purchaseDialog() const;

protected:
    std::optional<std::string> OnCall(std::string_view method, const std::vector<std::string>& args) override;

private:
    void CheckNetwork();
    void PollPing();
    void PlayVideo(bool rewarded);
    void StartPurchase(const std::string& arg);

    DesktopHostOptions options_;
    std::string deviceId_;
    TimedQueue work_;
    std::unique_ptr<engine::WebRequest> ping_;
    int pingAsks_ = 0;
    engine::Handle<VideoAdOverlay> overlay_;
    engine::Handle<SandboxPurchaseDialog> dialog_;
};

} // namespace host
