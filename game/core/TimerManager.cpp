/*
 * Keeps a table of countdown clocks by text id and moves them on once per frame. The component's
 * Update turns frame time into whole milliseconds for Step, which updates the clocks and drops
 * those that have stopped. The static calls work on one State held by the runtime, whose nesting
 * count keeps a removed clock alive while handlers run. Get can also rebuild a clock from an end
 * time saved by AddSave.
 */
#include "game/core/TimerManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/core/Log.h"
#include "game/core/PrefsManager.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace game {

struct TimerManager::State {
    int timeOutId = 0;
    int64_t pauseTimeMs = 0;
    bool paused = false;
    std::map<std::string, std::unique_ptr<TimerClock>> mClockMap;
    std::map<std::string, double> mIntervalMap;
    std::vector<std::string> clockIdList;
    double carryMs = 0; // the part of a millisecond the last frame left over
    // While clocks run their handlers (a step, or a start that reports at once), a clock may be
    // removed from inside its own handler: it leaves the table at once but is kept alive here
    // until the handlers are done, so its update can finish.
    int stepping = 0;
    std::vector<std::unique_ptr<TimerClock>> retired;

    // With no handlers running, the clock is destroyed when this returns, as the parameter owns
    // it.
    void Retire(std::unique_ptr<TimerClock> clock) {
        if (stepping > 0) retired.push_back(std::move(clock));
    }

    void RebuildIds() {
        clockIdList.clear();
        for (auto& [id, c] : mClockMap)
            clockIdList.push_back(id);
    }
};

namespace {

// Marks a stretch in which clock handlers run.
class HandlerScope {
public:
    explicit HandlerScope(TimerManager::State& s) : s_(s) { ++s_.stepping; }
    // Scopes nest when a handler starts a clock through Add, so the retired clocks are freed by
    // the outermost one.
    ~HandlerScope() {
        if (--s_.stepping == 0) s_.retired.clear();
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    TimerManager::State& s_;
};

TimerManager::State& S() {
    return engine::Runtime::Current().Singleton<TimerManager::State>();
}

int64_t NowMs() {
    return engine::Runtime::Current().wallClock().NowUnixMs();
}

// Local date and time as text, for the saved end times.
std::string FormatLocal(int64_t unixMs) {
    std::tm tm = engine::Runtime::Current().wallClock().LocalTime(unixMs / 1000);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

bool ParseLocal(const std::string& text, int64_t& unixMs) {
    std::tm tm{};
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec) != 6)
        return false;
    // tm counts years from 1900 and months from 0, so year 2000 becomes 100 and March becomes 2.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    unixMs = engine::Runtime::Current().wallClock().FromLocalTime(tm) * 1000;
    return true;
}

} // namespace

void TimerManager::Initialize() {
    auto* root = engine::GameObject::Find("UIRoot");
    if (!root) {
        engine::LogError("TimerManager.Initialize: no UIRoot");
        return;
    }
    engine::GameObject::Create("TimerManager", root)->AddComponent<TimerManager>();
}

TimerClock* TimerManager::Add(const std::string& id, float totalSeconds, float startSeconds, int repeatCount,
                              int intervalMs) {
    auto& s = S();
    auto& slot = s.mClockMap[id];
    // An existing clock is reused with its listeners and its old interval; intervalMs counts for a
    // new one.
    if (!slot) {
        slot = std::make_unique<TimerClock>(id, intervalMs);
        s.RebuildIds();
    }
    if (totalSeconds > 0) {
        HandlerScope handlers(s);
        slot->Start(totalSeconds, startSeconds, repeatCount);
    }
    // None when a handler of the clock removed it while it started.
    auto it = s.mClockMap.find(id);
    return it == s.mClockMap.end() ? nullptr : it->second.get();
}

void TimerManager::Remove(const std::string& id) {
    auto& s = S();
    auto it = s.mClockMap.find(id);
    if (it == s.mClockMap.end()) return;
    // Stopping first makes an Update in progress answer false once its handler returns.
    it->second->Stop();
    s.Retire(std::move(it->second));
    s.mClockMap.erase(it);
    s.RebuildIds();
}

TimerClock* TimerManager::Get(const std::string& id) {
    auto& s = S();
    if (auto it = s.mClockMap.find(id); it != s.mClockMap.end()) return it->second.get();
    std::string key = "ClockEnd_" + id;
    std::string saved = PrefsManager::GetString(key, "");
    if (saved.empty()) return nullptr;
    int64_t endMs = 0;
    if (!ParseLocal(saved, endMs)) {
        PrefsManager::DeleteKey(key);
        return nullptr;
    }
    // Whole seconds are kept: 90,500 ms left gives 90, and less than one second left counts as
    // over.
    int64_t left = (endMs - NowMs()) / 1000;
    if (left <= 0) {
        PrefsManager::DeleteKey(key);
        return nullptr;
    }
    // The table lookup failed above, so Add makes a new clock with no listener that could remove
    // it; the result is not null.
    TimerClock* clock = Add(id, static_cast<float>(left), 0, 1, 1000);
    clock->OnComplete.AddListener([key] { PrefsManager::DeleteKey(key); });
    return clock;
}

TimerClock* TimerManager::AddSave(const std::string& id, int totalSeconds) {
    // The end is stored as local time in whole seconds; Get deletes the key once that time is
    // past.
    PrefsManager::SetString("ClockEnd_" + id, FormatLocal(NowMs() + int64_t(totalSeconds) * 1000));
    return Add(id, static_cast<float>(totalSeconds), 0, 1, 1000);
}

int TimerManager::SetTimeOut(std::function<void()> handler, float ms) {
    // A time below one millisecond would make a clock that never runs.
    if (static_cast<int>(ms) <= 0) {
        Log::Error(std::string("TimerManager SetTimeOut time is Zero!"));
        return -1;
    }
    int id = ++S().timeOutId;
    // The interval does not hold back a short time-out: Start cuts the first delay to the round,
    // so 300 ms fires after about 300.
    TimerClock* clock = Add(id, ms / 1000.f, 0, 1, 1000);
    clock->OnComplete.AddListener(std::move(handler));
    return id;
}

void TimerManager::Reset() {
    auto& s = S();
    // Ownership leaves the map here; a clock whose handler called Reset stays alive in retired
    // until the handlers end.
    for (auto& [id, clock] : s.mClockMap)
        s.Retire(std::move(clock));
    s.mClockMap.clear();
    s.clockIdList.clear();
}

void TimerManager::UpdateIntervalProperty(const std::string& name) {
    S().mIntervalMap[name] = engine::Time::Get().time;
}

float TimerManager::GetIntervalProperty(const std::string& name) {
    auto& s = S();
    auto it = s.mIntervalMap.find(name);
    return it == s.mIntervalMap.end() ? 0.f : static_cast<float>(engine::Time::Get().time - it->second);
}

size_t TimerManager::ClockCount() {
    return S().mClockMap.size();
}

void TimerManager::Step(int deltaMs) {
    auto& s = S();
    HandlerScope handlers(s);
    // Handlers may add or remove clocks: walk a copy and skip the ones that are gone.
    std::vector<std::string> ids = s.clockIdList;
    std::vector<std::string> stopped;
    for (auto& id : ids) {
        auto it = s.mClockMap.find(id);
        if (it == s.mClockMap.end()) continue;
        TimerClock* clock = it->second.get();
        if (!clock->Update(deltaMs)) stopped.push_back(id);
    }
    // A later handler may have removed or restarted a stopped clock, so it is looked up and tested
    // again.
    for (auto& id : stopped) {
        auto it = s.mClockMap.find(id);
        if (it != s.mClockMap.end() && !it->second->IsRunning) Remove(id);
    }
}

void TimerManager::Update() {
    auto& s = S();
    double ms = engine::Time::Get().deltaTime * 1000.0 + s.carryMs;
    double whole = std::floor(ms);
    // With 16.6 ms frames, the first passes on 16 and carries 0.6; the second makes 17.2, passes
    // on 17 and carries 0.2.
    s.carryMs = ms - whole;
    Step(static_cast<int>(whole));
}

void TimerManager::OnApplicationPause(bool paused) {
    auto& s = S();
    if (paused) {
        s.pauseTimeMs = NowMs();
        s.paused = true;
        return;
    }
    if (!s.paused) return;
    s.paused = false;
    int64_t seconds = (NowMs() - s.pauseTimeMs) / 1000;
    engine::LogInfo("pause second:" + std::to_string(seconds));
    // Adds to the round time without raising events: 2500 ms away counts as 2000, and a clock that
    // ran out completes in a later Update, when its current delay is full.
    for (auto& [id, clock] : s.mClockMap)
        clock->AddPassedMs(static_cast<int>(seconds * 1000));
}

} // namespace game
