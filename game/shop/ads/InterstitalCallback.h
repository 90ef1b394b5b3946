#pragma once
// The interstitial listener registered with the mediation SDK; events are applied on the main
// thread, as for the rewarded video.

#include "game/shop/ads/AdListenerState.h"

#include "host/MediationSdk.h"

#include <memory>

namespace game {

class InterstitalCallback : public host::MediationSdk::InterstitialListener {
public:
    InterstitalCallback() : state(std::make_shared<AdListenerState>()) {}
    std::shared_ptr<AdListenerState> state;

    void OnLoaded(const std::string& placement) override;
    void OnLoadFailed(const std::string& placement, const std::string& code, const std::string& message) override;
    void OnShown(const std::string& placement) override;
    void OnShowFailed(const std::string& placement, const std::string& code, const std::string& message) override;
    void OnClosed(const std::string& placement) override;
    void OnClicked(const std::string& placement) override;
    void OnVideoStart(const std::string& placement) override;
    void OnVideoEnd(const std::string& placement) override;
    void OnVideoFailed(const std::string& placement, const std::string& code, const std::string& message) override;
};

} // namespace game
