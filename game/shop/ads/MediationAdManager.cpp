#include "game/shop/ads/MediationAdManager.h"

#include "game/core/GameUtil.h"
#include "game/data/player/InitMark.h"
#include "game/shop/ads/InterstitalCallback.h"
#include "game/shop/ads/VideoCallbackListener.h"

#include "host/MediationSdk.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace game {

namespace {

// The SDK may answer on any thread: the answer is applied on the main thread, unless the run's
// state is gone by then.
struct InitListener final : host::MediationSdk::InitListener {
    explicit InitListener(std::shared_ptr<MediationAdManager::InitState> state) : state(std::move(state)) {}
    std::weak_ptr<MediationAdManager::InitState> state;

    void Apply(bool suc) {
        GameUtil::RunInMainThread([state = state, suc] {
            if (auto s = state.lock()) {
                s->done = true;
                s->suc = suc;
            }
        });
    }
    void OnInitSuccess() override {
        engine::LogInfo("mediation init succeeded");
        Apply(true);
    }
    void OnInitFailed(const std::string& message) override {
        engine::LogInfo("mediation init failed: " + message);
        Apply(false);
    }
};

struct MediationState {
    std::shared_ptr<MediationAdManager::InitState> init = std::make_shared<MediationAdManager::InitState>();
    std::shared_ptr<VideoCallbackListener> videoListener;
    std::shared_ptr<InterstitalCallback> interstitalListener;
};

MediationState& State() {
    return engine::Runtime::Current().Singleton<MediationState>();
}

std::map<std::string, std::string> Extras() {
    return {{"channel", InitMark::Instance().channel}};
}

} // namespace

host::MediationSdk& MediationAdManager::sdk() {
    return engine::Runtime::Current().Singleton<host::MediationSdk>();
}

MediationAdManager::InitState MediationAdManager::initState() {
    return *State().init;
}

std::shared_ptr<VideoCallbackListener> MediationAdManager::videoListener() {
    return State().videoListener;
}
std::shared_ptr<InterstitalCallback> MediationAdManager::interstitalListener() {
    return State().interstitalListener;
}

void MediationAdManager::init(const std::string& appID, const std::string& appKey) {
    auto& mark = InitMark::Instance();
    engine::LogInfo("mediation channel: " + mark.channel);
    sdk().SetChannel(mark.channel);
    sdk().SetDebug(mark.isDebug);
    sdk().Init(appID, appKey, std::make_shared<InitListener>(State().init));
}

engine::Task<std::string> MediationAdManager::loadVideo(std::string placementId) {
    engine::LogInfo("loadVideo:" + placementId);
    auto& s = State();
    if (!s.videoListener) {
        s.videoListener = std::make_shared<VideoCallbackListener>();
        engine::LogInfo("Developer init video....unitid:" + placementId);
        sdk().SetRewardVideoListener(s.videoListener);
    }
    auto state = s.videoListener->state;
    state->Reset(false);
    sdk().LoadRewardVideo(placementId, Extras());
    std::string result = co_await WaitForListener(state);
    co_return result;
}

engine::Task<std::string> MediationAdManager::showVideo(std::string placementId) {
    std::string ready = sdk().IsRewardVideoReady(placementId) ? "true" : "false";
    engine::LogInfo("Developer show video....:" + placementId + ",isReady:" + ready);
    std::string result = ready;
    if (ready == "false") result = co_await loadVideo(placementId);
    engine::LogInfo("load video....:" + result);
    if (result != "true") co_return result;
    auto state = State().videoListener->state;
    state->Reset(true);
    sdk().ShowRewardVideo(placementId);
    std::string shown = co_await WaitForListener(state);
    loadVideo(placementId).Forget();
    co_return shown;
}

engine::Task<std::string> MediationAdManager::loadInterstitialAd(std::string placementId) {
    auto& s = State();
    if (!s.interstitalListener) {
        s.interstitalListener = std::make_shared<InterstitalCallback>();
        sdk().SetInterstitialListener(s.interstitalListener);
    }
    auto state = s.interstitalListener->state;
    state->Reset(false);
    sdk().LoadInterstitial(placementId, Extras());
    std::string result = co_await WaitForListener(state);
    co_return result;
}

engine::Task<std::string> MediationAdManager::showInterstitialAd(std::string placementId) {
    std::string loaded = co_await loadInterstitialAd(placementId);
    if (loaded != "true") co_return loaded;
    auto state = State().interstitalListener->state;
    state->Reset(true);
    sdk().ShowInterstitial(placementId);
    std::string shown = co_await WaitForListener(state);
    loadInterstitialAd(placementId).Forget();
    co_return shown;
}

bool MediationAdManager::isReady(const std::string& placementId) {
    engine::LogInfo("Developer isReady ?....");
    return sdk().IsRewardVideoReady(placementId) || sdk().IsInterstitialReady(placementId);
}

} // namespace game
