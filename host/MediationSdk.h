#pragma once
// A stand-in for the ad mediation SDK: rewarded videos and interstitials with listeners and
// readiness. What each load, show and the start-up report is given by a script, per operation:
//
//   {"videoLoad": [{"event": "loaded", "delay": 0.5}],
//    "videoShow": [[{"event": "playStart"}, {"event": "playEnd", "delay": 3}, {"event": "closed", "delay": 3.5}],
//                  [{"event": "playFailed", "code": "5002"}]],
//    "interstitialLoad": [...], "interstitialShow": [...], "init": [{"event": "success"}]}
//
// An operation's value is one run of events (a list of objects) used for every call, or a list of
// runs used in order, the last one for every further call. Each event is raised `delay` seconds
// after the call, in the input step of a frame, on the listener registered at that time. Events:
// init "success", "failed"; video "loaded", "loadFailed", "playStart", "playEnd", "playFailed",
// "closed" (with "reward": true/false), "clicked", "reward"; interstitial "loaded", "loadFailed",
// "shown", "showFailed", "closed", "clicked", "videoStart", "videoEnd", "videoFailed". A load
// reported "loaded" makes its placement ready until it is shown. An operation without a script
// fails with code "-1".

#include "host/TimedQueue.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class MediationSdk {
public:
    static constexpr size_t kMaxScriptBytes = 1 << 20;
    static constexpr int kMaxDepth = 8;

    struct InitListener {
        virtual ~InitListener() = default;
        virtual void OnInitSuccess() = 0;
        virtual void OnInitFailed(const std::string& message) = 0;
    };
    struct RewardVideoListener {
        virtual ~RewardVideoListener() = default;
        virtual void OnLoaded(const std::string& placement) = 0;
        virtual void OnLoadFailed(const std::string& placement, const std::string& code, const std::string& message) = 0;
        virtual void OnPlayStart(const std::string& placement) = 0;
        virtual void OnPlayEnd(const std::string& placement) = 0;
        virtual void OnPlayFailed(const std::string& placement, const std::string& code, const std::string& message) = 0;
        virtual void OnClosed(const std::string& placement, bool rewarded) = 0;
        virtual void OnClicked(const std::string& placement) = 0;
        virtual void OnReward(const std::string& placement) = 0;
    };
    struct InterstitialListener {
        virtual ~InterstitialListener() = default;
        virtual void OnLoaded(const std::string& placement) = 0;
        virtual void OnLoadFailed(const std::string& placement, const std::string& code, const std::string& message) = 0;
        virtual void OnShown(const std::string& placement) = 0;
        virtual void OnShowFailed(const std::string& placement, const std::string& code, const std::string& message) = 0;
        virtual void OnClosed(const std::string& placement) = 0;
        virtual void OnClicked(const std::string& placement) = 0;
        virtual void OnVideoStart(const std::string& placement) = 0;
        virtual void OnVideoEnd(const std::string& placement) = 0;
        virtual void OnVideoFailed(const std::string& placement, const std::string& code, const std::string& message) = 0;
    };

    // False, with the reason and nothing changed, for a script that does not parse or fit.
    bool LoadScript(std::string_view text, std::string& error);

    void SetChannel(std::string channel) { channel_ = std::move(channel); }
    void SetDebug(bool debug) { debug_ = debug; }
    // The application key is an account value: it is kept nowhere.
    void Init(const std::string& appId, const std::string& appKey, std::shared_ptr<InitListener> listener);

    void SetRewardVideoListener(std::shared_ptr<RewardVideoListener> listener);
    void LoadRewardVideo(const std::string& placement, const std::map<std::string, std::string>& extras);
    bool IsRewardVideoReady(const std::string& placement) const { return readyVideos_.count(placement) != 0; }
    void ShowRewardVideo(const std::string& placement);

    void SetInterstitialListener(std::shared_ptr<InterstitialListener> listener);
    void LoadInterstitial(const std::string& placement, const std::map<std::string, std::string>& extras);
    bool IsInterstitialReady(const std::string& placement) const { return readyInterstitials_.count(placement) != 0; }
    void ShowInterstitial(const std::string& placement);

    // What was asked of the SDK, in order ("videoLoad cpm", "interstitialShow x", ...).
    const std::vector<std::string>& calls() const { return calls_; }
    int listenerRegistrations() const { return registrations_; }
    const std::string& channel() const { return channel_; }
    bool debug() const { return debug_; }
    const std::map<std::string, std::string>& lastLoadExtras() const { return lastExtras_; }

private:
    struct ScriptEvent {
        std::string event;
        double delay = 0;
        std::string code, message;
        bool reward = false;
    };
    using Run = std::vector<ScriptEvent>;
    struct Operation {
        std::vector<Run> runs;
        size_t next = 0;
    };
    std::optional<Run> NextRun(const std::string& operation);
    void Raise(const std::string& operation, const std::string& placement, const ScriptEvent& e);

    std::map<std::string, Operation> script_;
    TimedQueue queue_;
    std::string channel_;
    bool debug_ = false;
    std::shared_ptr<InitListener> init_;
    std::shared_ptr<RewardVideoListener> video_;
    std::shared_ptr<InterstitialListener> interstitial_;
    std::set<std::string> readyVideos_, readyInterstitials_;
    std::vector<std::string> calls_;
    std::map<std::string, std::string> lastExtras_;
    int registrations_ = 0;
};

} // namespace host
