#pragma once
// The loading screen and the start-up it drives, from the first frame to the first screen the
// player sees: the core services and the channel, the host's permission answer, the asset layer,
// the tables and the player record, the analytics and the heartbeat, then a gate on the network
// (patch check, level prefetch, login and sync online; the sync-first prompt or the clock check
// offline) and the entry into level 1 for a new player or the home screen for a returning one.
//
// The gate runs once at a time: a network event that comes while a run is under way is dropped,
// and the game is entered once. A run that fails, or that dropped an event and did not enter,
// runs again at the next heartbeat answer with the network as that answer found it.

#include "game/ui/window/Window.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace game {

class Loading : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Loading";

    // Where the pen's tip rides, in the bar parent's units: left of the bar's end, on its line.
    static constexpr float kPenOffsetX = -7;
    static constexpr float kPenY = -262;
    static constexpr float kBarSeconds = 0.2f;
    static constexpr int kPollMs = 33;

    enum class Stage { WaitingPermission, Initialising, WaitingNetwork, InGate, Entering, Done };
    enum class Entry { None, Puzzle, Home };

    engine::Handle<engine::Text> tip;
    engine::Handle<engine::Text> version;
    engine::Handle<engine::RectTransform> proBar;
    engine::Handle<engine::RectTransform> pen;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    bool IsShowGrayBG() const override { return false; }
    engine::Task<void> OnShow() override { co_return; }

    // The loading-state handler: progress -1 changes only the text.
    void OnLoadingState(float progress, const std::string& msg);
    // The host's permission answer; only the first one goes on.
    void onPermisson(bool suc);
    // One run of the network gate, unless one is under way or the game was entered.
    void OnNetChange(bool hasNet);
    // Opens the sync-first prompt unless it is open.
    void RequireSync();
    void ClearSyncTip();

    // The bar is moving (its tween is still live).
    bool isTween() const;
    Stage stage() const { return stage_; }
    Entry entry() const { return entry_; }
    bool gateRunning() const { return gateRunning_; }
    int gateRuns() const { return gateRuns_; }
    engine::GameObject* syncTip() const { return syncTip_.Get(); }

private:
    engine::Task<void> StepA();
    engine::Task<void> StepB();
    void StartGame();
    engine::Task<void> RunGate(bool hasNet);
    // True when the run entered the game.
    engine::Task<bool> Gate(bool hasNet);
    engine::Task<void> WaitForBar();
    engine::Task<void> ShowHome();
    // Logs the frame from which the first screen takes input.
    engine::Task<void> NoteFirstInput();
    void OnHeartbeat();
    void PlacePen();

    bool isTween_ = false;
    engine::Handle<engine::GameObject> syncTip_;
    Stage stage_ = Stage::WaitingPermission;
    Entry entry_ = Entry::None;
    bool gateRunning_ = false;
    bool rerun_ = false;
    int gateRuns_ = 0;
    int failedFrame_ = -1;
    engine::Subscription loadingState_, netChange_, heartbeat_;
};

} // namespace game
