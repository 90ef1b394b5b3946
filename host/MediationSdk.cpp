/*
 * Answers ad calls from a loaded script. LoadScript checks the JSON and turns it into runs of
 * events per operation; a load, show or init call records itself, takes a run through NextRun and
 * posts that run's events to the timed queue. When an event falls due, Raise updates readiness and
 * calls the listener held at that moment, so a listener has to be in place by the due time, not by
 * the time of the call. Callbacks come from the queue, not from inside the call that caused them.
 */
#include "host/MediationSdk.h"

#include "engine/JsonText.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace host {

namespace {

using Json = nlohmann::json;

// LoadScript refuses a script key outside this set. Raise tells video operations from interstitial
// ones by the "video" prefix, so the spelling here matters to it.
const std::set<std::string> kOperations = {"init", "videoLoad", "videoShow", "interstitialLoad", "interstitialShow"};

// Appends the event name and its whole object to `out` only after every member has passed; on
// failure `out` is untouched and `error` holds the reason.
bool ReadEvent(const Json& j, std::string& error, std::vector<std::pair<std::string, Json>>& out) {
    if (!j.is_object() || !j.contains("event") || !j["event"].is_string()) {
        error = "an ad script event must be an object with an \"event\" name";
        return false;
    }
    for (auto& [key, value] : j.items()) {
        // Unknown members and wrong types are both refused, so {"code": "5002"} passes while
        // {"code": 5002} does not. A delay may be 0 to 86400 seconds, both ends included.
        bool ok = (key == "event" && value.is_string()) || ((key == "code" || key == "message") && value.is_string()) ||
                  (key == "reward" && value.is_boolean()) ||
                  (key == "delay" && value.is_number() && std::isfinite(value.get<double>()) &&
                   value.get<double>() >= 0 && value.get<double>() <= 86400);
        if (!ok) {
            error = "ad script: bad member \"" + key + "\"";
            return false;
        }
    }
    out.emplace_back(j["event"].get<std::string>(), j);
    return true;
}

} // namespace

bool MediationSdk::LoadScript(std::string_view text, std::string& error) {
    engine::JsonObjectFault fault{};
    std::optional<Json> parsed = engine::TryParseJsonObject<Json>(text, kMaxScriptBytes, kMaxDepth, fault);
    if (!parsed) {
        error = fault == engine::JsonObjectFault::TooLarge ? "ad script is larger than 1 MiB"
                : fault == engine::JsonObjectFault::TooDeep ? "ad script nests too deep"
                                                            : "ad script is not a JSON object";
        return false;
    }
    Json root = std::move(*parsed);
    // Built aside and moved into script_ at the end, so an error halfway leaves the previous
    // script in force.
    std::map<std::string, Operation> script;
    for (auto& [op, value] : root.items()) {
        if (!kOperations.count(op)) {
            error = "ad script: unknown operation \"" + op + "\"";
            return false;
        }
        if (!value.is_array() || value.empty()) {
            error = "ad script: \"" + op + "\" must be a list of events or of runs";
            return false;
        }
        // The first element decides the form: [{"event": "loaded"}] is wrapped into [[{"event":
        // "loaded"}]], one run, while a list starting with a list is taken as runs already. An
        // empty inner run is accepted and makes the call raise no events at all.
        Json runs = value[0].is_array() ? value : Json::array({value});
        Operation operation;
        for (auto& run : runs) {
            if (!run.is_array()) {
                error = "ad script: \"" + op + "\" mixes events and runs";
                return false;
            }
            Run parsed;
            for (auto& e : run) {
                std::vector<std::pair<std::string, Json>> one;
                if (!ReadEvent(e, error, one)) return false;
                const Json& j = one.front().second;
                parsed.push_back({one.front().first, j.value("delay", 0.0), j.value("code", std::string()),
                                  j.value("message", std::string()), j.value("reward", false)});
            }
            operation.runs.push_back(std::move(parsed));
        }
        script[op] = std::move(operation);
    }
    // The new operations start at their first run. Events already posted from the old script stay
    // in the queue.
    script_ = std::move(script);
    return true;
}

// None means the operation has no script, and the callers then substitute a single failure event.
// An empty run is a different answer: it is returned as it is and raises nothing.
std::optional<MediationSdk::Run> MediationSdk::NextRun(const std::string& operation) {
    auto it = script_.find(operation);
    if (it == script_.end() || it->second.runs.empty()) return std::nullopt;
    auto& op = it->second;
    // With two runs, `next` goes 0, 1, 2 and stays there, so the calls get runs 0, 1, 1 and so on:
    // the clamp repeats the last run.
    const Run& run = op.runs[std::min(op.next, op.runs.size() - 1)];
    if (op.next < op.runs.size()) ++op.next;
    return run;
}

void MediationSdk::Raise(const std::string& operation, const std::string& placement, const ScriptEvent& e) {
    const std::string& n = e.event;
    if (operation == "init") {
        if (!init_) return;
        if (n == "success") init_->OnInitSuccess();
        else init_->OnInitFailed(e.message);
        return;
    }
    // A prefix test, so videoLoad and videoShow share one set of event names, and a load's run may
    // also contain play events.
    if (operation.rfind("video", 0) == 0) {
        // Readiness is recorded before the listener is looked at: it holds even with no listener
        // set, and a listener asking IsRewardVideoReady inside OnLoaded gets true.
        if (n == "loaded") readyVideos_.insert(placement);
        // The copy keeps the listener alive for the whole callback, even if the callback registers
        // another one in its place.
        auto l = video_;
        if (!l) return;
        if (n == "loaded") l->OnLoaded(placement);
        else if (n == "loadFailed") l->OnLoadFailed(placement, e.code, e.message);
        else if (n == "playStart") l->OnPlayStart(placement);
        else if (n == "playEnd") l->OnPlayEnd(placement);
        else if (n == "playFailed") l->OnPlayFailed(placement, e.code, e.message);
        else if (n == "closed") l->OnClosed(placement, e.reward);
        else if (n == "clicked") l->OnClicked(placement);
        else if (n == "reward") l->OnReward(placement);
        else engine::LogWarning("ad script: no video event " + n);
        return;
    }
    if (n == "loaded") readyInterstitials_.insert(placement);
    auto l = interstitial_;
    if (!l) return;
    if (n == "loaded") l->OnLoaded(placement);
    else if (n == "loadFailed") l->OnLoadFailed(placement, e.code, e.message);
    else if (n == "shown") l->OnShown(placement);
    else if (n == "showFailed") l->OnShowFailed(placement, e.code, e.message);
    else if (n == "closed") l->OnClosed(placement);
    else if (n == "clicked") l->OnClicked(placement);
    else if (n == "videoStart") l->OnVideoStart(placement);
    else if (n == "videoEnd") l->OnVideoEnd(placement);
    else if (n == "videoFailed") l->OnVideoFailed(placement, e.code, e.message);
    else engine::LogWarning("ad script: no interstitial event " + n);
}

void MediationSdk::Init(const std::string& appId, const std::string&, std::shared_ptr<InitListener> listener) {
    calls_.push_back("init " + appId);
    init_ = std::move(listener);
    auto run = NextRun("init");
    // Without a script the failure still goes through the queue with delay 0, so the listener
    // hears of it in an input step and not during Init.
    if (!run) run = Run{{"failed", 0, "-1", "not scripted", false}};
    // Each event is posted on its own with its delay counted from the call, not from the event
    // before: delays 3 and 3.5 come half a second apart. The lambda copies `e` because `run` ends
    // with this method.
    for (auto& e : *run)
        queue_.Post(e.delay, [this, e] { Raise("init", "", e); });
}

void MediationSdk::SetRewardVideoListener(std::shared_ptr<RewardVideoListener> listener) {
    ++registrations_;
    video_ = std::move(listener);
}

void MediationSdk::SetInterstitialListener(std::shared_ptr<InterstitialListener> listener) {
    ++registrations_;
    interstitial_ = std::move(listener);
}

void MediationSdk::LoadRewardVideo(const std::string& placement, const std::map<std::string, std::string>& extras) {
    calls_.push_back("videoLoad " + placement);
    // Shared with LoadInterstitial, so it holds the extras of the latest load of either kind.
    lastExtras_ = extras;
    auto run = NextRun("videoLoad");
    if (!run) run = Run{{"loadFailed", 0, "-1", "not scripted", false}};
    for (auto& e : *run)
        queue_.Post(e.delay, [this, placement, e] { Raise("videoLoad", placement, e); });
}

void MediationSdk::ShowRewardVideo(const std::string& placement) {
    calls_.push_back("videoShow " + placement);
    // Readiness ends with the show call itself, before any event is raised, so a scripted
    // playFailed also leaves the placement needing another "loaded".
    readyVideos_.erase(placement);
    auto run = NextRun("videoShow");
    if (!run) run = Run{{"playFailed", 0, "-1", "not scripted", false}};
    for (auto& e : *run)
        queue_.Post(e.delay, [this, placement, e] { Raise("videoShow", placement, e); });
}

void MediationSdk::LoadInterstitial(const std::string& placement, const std::map<std::string, std::string>& extras) {
    calls_.push_back("interstitialLoad " + placement);
    lastExtras_ = extras;
    auto run = NextRun("interstitialLoad");
    if (!run) run = Run{{"loadFailed", 0, "-1", "not scripted", false}};
    for (auto& e : *run)
        queue_.Post(e.delay, [this, placement, e] { Raise("interstitialLoad", placement, e); });
}

void MediationSdk::ShowInterstitial(const std::string& placement) {
    calls_.push_back("interstitialShow " + placement);
    readyInterstitials_.erase(placement);
    auto run = NextRun("interstitialShow");
    if (!run) run = Run{{"showFailed", 0, "-1", "not scripted", false}};
    for (auto& e : *run)
        queue_.Post(e.delay, [this, placement, e] { Raise("interstitialShow", placement, e); });
}

} // namespace host
