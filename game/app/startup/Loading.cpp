#include "game/app/startup/Loading.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/app/assets/AssetsManager.h"
#include "game/app/native/NativeInterface.h"
#include "game/app/tracking/AnalyticsStarter.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/home/stories/ChipData.h"
#include "game/core/GameGlobal.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimerManager.h"
#include "game/data/account/AppLoginManager.h"
#include "game/data/account/AutoSave.h"
#include "game/data/account/NetworkManager.h"
#include "game/data/config/ChannelData.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SyncLocal.h"
#include "game/home/Home.h"
#include "game/puzzle/InGame.h"
#include "game/shop/ads/VideoManager.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIRoot.h"
#include "game/ui/dialogs/Windows.h"
#include "host/GameAnalytics.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace game {

namespace {

GameEvents& Events() {
    return GameGlobal::Instance().EventManager();
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

void Loading::Fields(engine::FieldVisitor& v) {
    v.Field("tip", tip);
    v.Field("version", version);
    v.Field("proBar", proBar);
    v.Field("pen", pen);
}

void Loading::Awake() {
    PlacePen();
}

void Loading::Start() {
    StepA().Forget();
}

void Loading::OnLoadingState(float progress, const std::string& msg) {
    if (tip) tip->SetText(InitMark::Instance().platform == "iOS" ? std::string() : msg);
    if (progress == -1) return;
    if (!proBar) return;
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (proBar->localScale.x == progress) return;
    isTween_ = true;
    // A new state restarts the bar from where it stands; the newest tween clears the flag.
    engine::Tweens::Kill(proBar);
    engine::Handle<Loading> self(this);
    engine::Handle<engine::RectTransform> bar = proBar;
    engine::Tweens::To<float>([bar] { return bar ? bar->localScale.x : 0.0f; },
                              [bar](float x) {
                                  if (bar) bar->localScale.x = x;
                              },
                              progress, kBarSeconds)
        .SetTarget(proBar.Get())
        .OnUpdate([self] {
            if (self) self->PlacePen();
        })
        .OnComplete([self] {
            if (self) self->isTween_ = false;
        });
}

void Loading::PlacePen() {
    if (!proBar || !pen) return;
    const float end = proBar->anchoredPosition.x + proBar->rect().width * proBar->localScale.x;
    pen->anchoredPosition = {end + kPenOffsetX, kPenY};
}

engine::Task<void> Loading::StepA() {
    engine::Handle<Loading> self(this);
    auto& events = Events();
    loadingState_ = events.OnLoadingState.Subscribe(
        this, [this](float progress, const std::string& msg) { OnLoadingState(progress, msg); });
    events.OnLoadingState.Invoke(0.2f, "客官请稍后...");
    // The frame loop paces itself at 60 frames a second; there is no rate to set.
    auto channels = ChannelData::Init();
    co_await channels;
    if (!self) co_return;
    PrefsManager::Initialize(false, std::nullopt);
    TimerManager::Initialize();
    // The launcher decided the platform when it connected the host: a connected host is the app's
    // native layer.
    auto& mark = InitMark::Instance();
    if (mark.isNativeApp) NativeInterface::Startkup();
    engine::LogInfo("start-up: asking the host for permissions");
    NativeInterface::CheckPermission([self](bool suc) {
        if (self) self->onPermisson(suc);
    });
}

void Loading::onPermisson(bool suc) {
    if (stage_ != Stage::WaitingPermission) {
        engine::LogWarning("start-up: a further permission answer; the start-up runs once");
        return;
    }
    // A refused permission goes on the same way.
    engine::LogInfo(std::string("start-up: permission answer ") + TrueFalse(suc));
    stage_ = Stage::Initialising;
    StepB().Forget();
}

engine::Task<void> Loading::StepB() {
    engine::Handle<Loading> self(this);
    auto assets = AssetsManager::Initialize();
    co_await assets;
    if (!self) co_return;
    auto& mark = InitMark::Instance();
    if (mark.isNativeApp) {
        VideoManager::Init();
        NativeInterface::SDKInit();
        mark.isSDKInit = true;
        NativeInterface::ReqNetWork();
        NativeInterface::RegisterIapHandlerFromAppStore();
    } else {
        mark.userId = NativeInterface::LocalDeviceId();
    }
    auto config = ConfigMgr::Instance().Init();
    co_await config;
    if (!self) co_return;
    auto& player = PlayerData::Instance();
    player.Init();
    if (const ChannelData* channel = InitMark::channelConfig())
        TrackUtil::GameSdk().Start(channel->umid, mark.channel);
    else
        engine::LogWarning("start-up: channel " + mark.channel +
                           " is not in the channel table; game analytics not started");
    player.LoadFromLocal();
    ChipData::Instance().LoadFromLocal();
    SyncLocal::LoadNativeEditionLocalData(player, NativeInterface::ReqLocalData());
    SyncLocal::LoadWebLocalData(player, NativeInterface::GetWebLocalData());
    AnalyticsStarter::Init().Forget();
    StartGame();
}

void Loading::StartGame() {
    TrackUtil::Track("login", {{"step", "enter"}});
    if (version) version->SetText(InitMark::Instance().version);
    NetworkManager::Start();
    stage_ = Stage::WaitingNetwork;
    netChange_ = Events().OnNetworkChanged.Subscribe(this, [this](bool hasNet) { OnNetChange(hasNet); });
    heartbeat_ = NetworkManager::state().onAnswer.Subscribe(this, [this](bool) { OnHeartbeat(); });
}

void Loading::OnNetChange(bool hasNet) {
    if (stage_ == Stage::Entering || stage_ == Stage::Done) return;
    if (gateRunning_) {
        engine::LogInfo(std::string("start-up: network ") + TrueFalse(hasNet) + " while the gate runs; dropped");
        rerun_ = true;
        return;
    }
    RunGate(hasNet).Forget();
}

void Loading::OnHeartbeat() {
    if (!rerun_ || gateRunning_ || stage_ != Stage::WaitingNetwork) return;
    // The answer that started a run failing at once is not the next one.
    if (engine::Runtime::Current().time().frameCount == failedFrame_) return;
    bool hasNet = InitMark::Instance().hasNetwork;
    engine::LogInfo(std::string("start-up: the gate runs again, network ") + TrueFalse(hasNet));
    RunGate(hasNet).Forget();
}

engine::Task<void> Loading::RunGate(bool hasNet) {
    engine::Handle<Loading> self(this);
    gateRunning_ = true;
    rerun_ = false;
    ++gateRuns_;
    stage_ = Stage::InGate;
    bool entered = false, failed = false;
    try {
        auto gate = Gate(hasNet);
        entered = co_await gate;
    } catch (const std::exception& e) {
        failed = true;
        engine::LogError(std::string("start-up: the network gate failed (") + e.what() +
                         "); it runs again at the next heartbeat");
    }
    if (!self) co_return;
    gateRunning_ = false;
    if (entered) {
        netChange_.Reset();
        heartbeat_.Reset();
        co_return;
    }
    stage_ = Stage::WaitingNetwork;
    if (failed) {
        rerun_ = true;
        failedFrame_ = engine::Runtime::Current().time().frameCount;
    }
}

engine::Task<bool> Loading::Gate(bool hasNet) {
    engine::Handle<Loading> self(this);
    auto& mark = InitMark::Instance();
    // Asked on every run, online or not.
    const bool hostHasRecord = mark.isNativeApp && NativeInterface::ReqIsHaveRecord();
    if (hasNet) {
        // Its result does not matter here: a confirmed restart after a patch ends the process inside.
        auto patch = AppLoginManager::CheckUpdate();
        co_await patch;
        if (!self) co_return false;
        ConfigMgr::Instance().CheckQuestionConfOnline().Forget();
        auto login = AppLoginManager::TryCallServer(PlayerData::Instance().uid == 0);
        co_await login;
        if (!self) co_return false;
        ClearSyncTip();
        // An earlier off-line run may have found the clock moved: the server's time settles it,
        // or nothing would be saved in the game that follows.
        AutoSave* save = AutoSave::Find();
        if (save && !save->isTimeRight()) {
            auto check = save->CheckTimeRightOnNoNet();
            bool clockRight = co_await check;
            if (!self) co_return false;
            if (!clockRight) {
                engine::LogInfo("start-up: the server did not settle the device clock; staying on the loading screen");
                co_return false;
            }
        }
    } else {
        if (hostHasRecord && !PlayerData::Instance().hasHandled) {
            RequireSync();
            co_return false;
        }
        AutoSave* save = AutoSave::Find();
        if (!save) throw std::runtime_error("the UI root has no auto-save component");
        auto check = save->CheckTimeRightOnNoNet();
        bool clockRight = co_await check;
        if (!self) co_return false;
        if (!clockRight) {
            engine::LogInfo("start-up: the device clock is not trusted; staying on the loading screen");
            co_return false;
        }
    }
    engine::LogInfo(std::string("startHome:") + TrueFalse(isTween()));
    auto bar = WaitForBar();
    co_await bar;
    if (!self) co_return false;
    stage_ = Stage::Entering;
    auto home = ShowHome();
    co_await home;
    co_return true;
}

bool Loading::isTween() const {
    // A bar whose tween went with it no longer moves.
    return isTween_ && proBar && engine::Tweens::IsTweening(proBar);
}

engine::Task<void> Loading::WaitForBar() {
    engine::Handle<Loading> self(this);
    while (self && self->isTween())
        co_await engine::Delay(kPollMs);
}

engine::Task<void> Loading::ShowHome() {
    engine::Handle<Loading> self(this);
    engine::LogInfo("before show home");
    auto& events = Events();
    events.OnLoadingState.Invoke(1, "进入游戏");
    TrackUtil::Track("login", {{"step", "preload_finish"}});
    GameGlobal::Instance().Notify();
    GameGlobal::Instance().GuideMonitor().Init();
    events.OnDataVerified.Invoke();
    const int level = PlayerData::Instance().level;
    if (level == 1) {
        auto show = InGame::Show();
        co_await show;
        if (self) entry_ = Entry::Puzzle;
    } else {
        auto show = Home::Show(true);
        co_await show;
        if (self) entry_ = Entry::Home;
    }
    TrackUtil::Track("login", {{"step", "display_scene"},
                               {"enterTime", 1},
                               {"event", R"({"type":9,"id":10000})"},
                               {"userInfo", "{\"lvl\":" + std::to_string(level) + "}"}});
    if (!self) co_return;
    loadingState_.Reset();
    stage_ = Stage::Done;
    NoteFirstInput().Forget();
}

engine::Task<void> Loading::NoteFirstInput() {
    // A screen that opens on a later frame blocks input while it loads and shows.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    for (;;) {
        auto* root = UIRoot::instance();
        if (!root || !root->eventSystem || root->eventSystem->enabled()) break;
        co_await engine::NextFrame();
    }
    engine::LogInfo("start-up: the first screen takes input at frame " +
                    std::to_string(engine::Runtime::Current().time().frameCount));
}

void Loading::RequireSync() {
    if (syncTip_) return;
    engine::Handle<Loading> self(this);
    syncTip_ = UIManager::ShowSync<NeedSyncLayer>(OkPara(
        [self] {
            if (self) self->syncTip_ = nullptr;
        },
        nullptr, true));
}

void Loading::ClearSyncTip() {
    if (syncTip_) engine::Destroy(syncTip_.Get());
    syncTip_ = nullptr;
}

} // namespace game
