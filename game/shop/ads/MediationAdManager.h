#pragma once
// The ad mediation SDK's callbacks as four awaitable operations: load and show, for rewarded
// videos and for interstitials, each ending with a short result text: "true" (loaded, watched to
// the end, or shown), "0" (a rewarded video closed before its end), "false" (nothing reported a
// success), or the SDK's error code.

#include "engine/Task.h"

#include <memory>
#include <string>

namespace host {
class MediationSdk;
}

namespace game {

class InterstitalCallback;
class VideoCallbackListener;

class MediationAdManager {
public:
    // The SDK of this run.
    static host::MediationSdk& sdk();

    // What the SDK answered to init: whether it answered, and whether it started.
    struct InitState {
        bool done = false;
        bool suc = false;
    };
    static InitState initState();

    static void init(const std::string& appID, const std::string& appKey);
    static engine::Task<std::string> loadVideo(std::string placementId);
    static engine::Task<std::string> showVideo(std::string placementId);
    static engine::Task<std::string> loadInterstitialAd(std::string placementId);
    static engine::Task<std::string> showInterstitialAd(std::string placementId);
    static bool isReady(const std::string& placementId);

    static std::shared_ptr<VideoCallbackListener> videoListener();
    static std::shared_ptr<InterstitalCallback> interstitalListener();
};

} // namespace game
