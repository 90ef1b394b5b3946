#pragma once
// The rewarded-video listener registered with the mediation SDK. The SDK may call it from any
// thread: each event is posted to the main-thread queue and applied there.

#include "game/shop/ads/AdListenerState.h"

#include "host/MediationSdk.h"

#include <memory>

namespace game {

class VideoCallbackListener : public host::MediationSdk::RewardVideoListener {
public:
    VideoCallbackListener() : state(std::make_shared<AdListenerState>()) {}
    std::shared_ptr<AdListenerState> state;

    void OnLoaded(const std::string& placement) override;
    void OnLoadFailed(const std::string& placement, const std::string& code, const std::string& message) override;
    void OnPlayStart(const std::string& placement) override;
    void OnPlayEnd(const std::string& placement) override;
    void OnPlayFailed(const std::string& placement, const std::string& code, const std::string& message) override;
    // The reward flag is not used: a video counts as watched when its playback ended first.
    void OnClosed(const std::string& placement, bool rewarded) override;
    void OnClicked(const std::string& placement) override;
    void OnReward(const std::string& placement) override;
};

} // namespace game
