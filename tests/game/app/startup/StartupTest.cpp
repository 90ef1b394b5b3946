// The start-up from the loading screen's first frame to the first screen, driven through the
// scripted host and the fake game server: which screen each kind of player reaches on line and
// off line, the sync-first prompt, the clock check, the gate's one run at a time and its retry.

#include "tests/game/data/account/AccountScene.h"
#include "tests/game/app/startup/StartupScene.h"
#include "tests/support/DeclaredWindows.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/startup/Windows.h"
#include "game/core/TimeUtil.h"
#include "game/data/account/NetworkManager.h"
#include "game/data/config/ChannelData.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/SyncLocal.h"
#include "game/ui/dialogs/ErrorBox.h"
#include "game/ui/dialogs/OkLayer.h"
#include "host/DesktopHost.h"
#include "tests/support/UiDriver.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace game;
using testsupport::Fault;
using testsupport::FaultSpec;

namespace {

constexpr const char* kPing = "handshake";
constexpr const char* kPull = "game/basic/login";

class StartupTest : public accounttest::AccountScene {
protected:
    StartupTest() {
        startuptest::PrepareFirstScene();
        states_ = GameGlobal::Instance().EventManager().OnLoadingState.Subscribe(
            nullptr, [this](float, const std::string& text) { texts.push_back(text); });
    }

    void Start(bool hostHasRecord, const std::string& extra = "") {
        LoadScript(startuptest::HostScript(hostHasRecord, extra));
        loading = startuptest::OpenLoading();
        ASSERT_NE(loading, nullptr);
    }
    void GoOffline() { server.SetFault(kPing, FaultSpec(Fault::Http500)); }
    bool RunUntilEntered(int maxFrames = 3000) {
        return rt().RunUntil([&] { return loading->stage() == Loading::Stage::Done; }, maxFrames);
    }
    void RunSeconds(double seconds) { rt().RunFor(seconds); }
    int SyncPrompts() const {
        int n = 0;
        for (auto& child : gameUI()->children())
            if (child->name() == "NeedSyncLayer" && !child->IsDestroyPending()) ++n;
        return n;
    }
    bool ErrorBoxUp() const {
        auto* box = gameUI()->FindChild("ErrorBox");
        return box && box->activeInHierarchy() && !box->IsDestroyPending();
    }

    Loading* loading = nullptr;
    std::vector<std::string> texts;

private:
    engine::Subscription states_;
};

struct GateCase {
    const char* name;
    bool online;
    int savedLevel; // 0: a fresh data folder
    int clockOffBy; // seconds between the saved boot mark and this run's (0: none saved)
    Loading::Entry entry;
    bool pulled;
    bool errorBox;
};

const GateCase kGateCases[] = {
    {"NewPlayerOnLinePullsAndPlaysLevel1", true, 0, 0, Loading::Entry::Puzzle, true, false},
    {"ReturningPlayerOnLineGoesHome", true, 12, 0, Loading::Entry::Home, false, false},
    {"ReturningPlayerOffLineWithAGoodClockGoesHome", false, 12, 10, Loading::Entry::Home, false, false},
    {"ReturningPlayerOffLineWithAMovedClockStays", false, 12, 120, Loading::Entry::None, false, true},
    {"NewPlayerOffLinePlaysLevel1", false, 0, 0, Loading::Entry::Puzzle, false, false},
};

void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupGate : public StartupTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(StartupGate, ReachesThePlayersFirstScreen) {
    const GateCase& c = GetParam();
    if (c.savedLevel) startuptest::SaveEarlierRecord(c.savedLevel, 7);
    if (c.clockOffBy) {
        const int64_t mark = TimeUtil::ClientTime() - 1000 - c.clockOffBy;
        engine::PlayerPrefs::SetString(AutoSave::PassCheckKey, std::to_string(mark));
    }
    if (!c.online) GoOffline();
    // The push fails, so the login pulls the server's record only when it is told to.
    server.SetFault("game/sync/user", FaultSpec(Fault::Http500));
    startuptest::HomeWatch home;
    Start(false);
    const bool entered = RunUntilEntered(c.entry == Loading::Entry::None ? 900 : 3000);
    EXPECT_EQ(entered, c.entry != Loading::Entry::None);
    EXPECT_EQ(loading->entry(), c.entry);
    EXPECT_EQ(home.Shown(), c.entry == Loading::Entry::Home);
    EXPECT_EQ(!server.Received(kPull).empty(), c.pulled) << "the login pulls exactly when the player has no id";
    EXPECT_EQ(ErrorBoxUp(), c.errorBox);
    EXPECT_EQ(PlayerData::Instance().level, c.savedLevel ? c.savedLevel : 1);
    if (c.entry == Loading::Entry::Puzzle) {
        rt().RunFrames(40);
        EXPECT_TRUE(startuptest::BoardRunning());
        EXPECT_EQ(InGame::Instance()->gameController->level, 1);
    }
    if (c.entry == Loading::Entry::None) {
        EXPECT_EQ(loading->stage(), Loading::Stage::WaitingNetwork);
        EXPECT_GE(loading->gateRuns(), 2) << "every offline heartbeat checks the clock again";
        EXPECT_EQ(InGame::Instance(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupGate, ::testing::ValuesIn(kGateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, OffLineWithARecordOnTheHostOnlyTheSyncPromptShowsUntilTheNetworkReturns) {
    GoOffline();
    Start(true);
    rt().RunUntil([&] { return SyncPrompts() > 0; }, 600);
    ASSERT_EQ(SyncPrompts(), 1);
    EXPECT_EQ(loading->syncTip()->name(), "NeedSyncLayer");
    RunSeconds(11); // two more offline heartbeats while it is open
    EXPECT_EQ(SyncPrompts(), 1) << "one prompt while one is open";
    EXPECT_GE(loading->gateRuns(), 3);

    auto* ok = loading->syncTip()->GetComponentInChildren<OkLayer>();
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(testsupport::Tap(ok->okButton->gameObject()));
    rt().RunFrames(2);
    EXPECT_EQ(SyncPrompts(), 0);
    EXPECT_EQ(loading->syncTip(), nullptr);
    RunSeconds(5.5);
    EXPECT_EQ(SyncPrompts(), 1) << "the next offline heartbeat asks again";
    EXPECT_EQ(loading->stage(), Loading::Stage::WaitingNetwork);

    server.ClearFaults();
    ASSERT_TRUE(RunUntilEntered());
    rt().RunFrames(2);
    EXPECT_EQ(SyncPrompts(), 0) << "the online branch closes the prompt";
    EXPECT_EQ(loading->entry(), Loading::Entry::Puzzle);
}

TEST_F(StartupTest, ALocalSaveGoesPastTheSyncPromptToTheClockCheck) {
    startuptest::SaveEarlierRecord(5, 7);
    GoOffline();
    startuptest::HomeWatch home;
    Start(true);
    ASSERT_TRUE(RunUntilEntered());
    EXPECT_EQ(SyncPrompts(), 0);
    EXPECT_TRUE(home.Shown());
}

TEST_F(StartupTest, ANetworkEventWhileARunWaitsIsDroppedAndTheGameIsEnteredOnce) {
    server.SetFault("game/entry/native", FaultSpec(Fault::Hang));
    Start(false);
    rt().RunUntil([&] { return !server.Received("game/entry/native").empty(); }, 3000);
    ASSERT_TRUE(loading->gateRunning());
    auto& events = GameGlobal::Instance().EventManager();
    events.OnNetworkChanged.Invoke(false);
    events.OnNetworkChanged.Invoke(true);
    RunSeconds(0.5);
    EXPECT_EQ(loading->gateRuns(), 1);
    server.Release();
    ASSERT_TRUE(RunUntilEntered());
    rt().RunFrames(40);
    EXPECT_TRUE(startuptest::BoardRunning());
    EXPECT_EQ(loading->gateRuns(), 1);
    EXPECT_EQ(server.Received("game/patch/check").size(), 1u) << "one patch check for the one run of the gate";

    // Nothing after the entry reaches the gate.
    events.OnNetworkChanged.Invoke(false);
    RunSeconds(31);
    EXPECT_EQ(loading->gateRuns(), 1);
    EXPECT_EQ(server.Received("game/entry/native").size(), 1u);
}

TEST_F(StartupTest, AFailedPatchCheckGoesOnToTheLoginAndTheGame) {
    startuptest::SaveEarlierRecord(12, 7);
    server.SetFault("game/patch/check", FaultSpec(Fault::Http500));
    startuptest::HomeWatch home;
    Start(false);
    ASSERT_TRUE(RunUntilEntered());
    EXPECT_TRUE(home.Shown());
    EXPECT_EQ(server.Received("game/patch/check").size(), 1u);
    EXPECT_EQ(server.Received("game/entry/native").size(), 1u);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "检查更新"), texts.end());
}

TEST_F(StartupTest, TheNetworkReturningDuringAnOfflineRunIsTakenUpAtTheNextHeartbeat) {
    startuptest::SaveEarlierRecord(12, 7);
    engine::PlayerPrefs::SetString(AutoSave::PassCheckKey, std::to_string(TimeUtil::ClientTime() - 1000 - 120));
    GoOffline();
    startuptest::HomeWatch home;
    Start(false);
    ASSERT_TRUE(rt().RunUntil([&] { return ErrorBoxUp(); }, 900)) << "a moved clock keeps the game out";
    const int runs = loading->gateRuns();
    // The next run's clock check waits on a ping that times out; meanwhile the network returns.
    server.SetFault(kPing, FaultSpec(Fault::Hang));
    ASSERT_TRUE(rt().RunUntil([&] { return loading->gateRuns() > runs && loading->gateRunning(); }, 60 * 30));
    // The heartbeat holds still meanwhile, so that the return is the only network news.
    NetworkManager::state().isStarted = false;
    InitMark::Instance().hasNetwork = true;
    GameGlobal::Instance().EventManager().OnNetworkChanged.Invoke(true);
    ASSERT_TRUE(rt().RunUntil([&] { return !loading->gateRunning(); }, 60 * 30));
    EXPECT_EQ(loading->stage(), Loading::Stage::WaitingNetwork) << "the clock check timed out off line";
    EXPECT_TRUE(ErrorBoxUp());
    server.ClearFaults();
    NetworkManager::state().isStarted = true;
    // On line the heartbeat raises no network change: its next answer runs the gate again.
    ASSERT_TRUE(RunUntilEntered(60 * 40));
    EXPECT_EQ(loading->entry(), Loading::Entry::Home);
    EXPECT_TRUE(home.Shown());
    EXPECT_FALSE(server.Received("game/entry/native").empty()) << "entered through the online branch";
    // The server's time settled the clock: the box is gone and a change made in the game is saved.
    rt().RunFrames(5);
    EXPECT_FALSE(ErrorBoxUp());
    ASSERT_NE(AutoSave::Find(), nullptr);
    EXPECT_TRUE(AutoSave::Find()->isTimeRight());
    engine::PlayerPrefs::DeleteKey(AutoSave::PassCheckKey);
    SyncLocal::SetDataChanged(true);
    rt().RunFrames(3);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(AutoSave::PassCheckKey)) << "the change after entry was saved";
}

// A host whose answer to one method fails once, as an awaited step of the gate may.
class FailingOnceHost : public host::ScriptedHost {
public:
    std::string failing;

protected:
    std::optional<std::string> OnCall(std::string_view method, const std::vector<std::string>& args) override {
        if (method == failing) {
            failing.clear();
            throw std::runtime_error("host bridge unavailable");
        }
        return ScriptedHost::OnCall(method, args);
    }
};

TEST_F(StartupTest, AFailedOnLineRunRunsAgainAtTheNextHeartbeat) {
    auto owned = std::make_unique<FailingOnceHost>();
    owned->failing = "SDKLogin";
    scripted = owned.get();
    NativeInterface::SetHost(std::move(owned));
    engine::LogCapture log;
    Start(false);
    rt().RunUntil([&] { return log.Contains(engine::LogLevel::Error, "the network gate failed"); }, 3000);
    ASSERT_TRUE(log.Contains(engine::LogLevel::Error, "host bridge unavailable"));
    EXPECT_EQ(loading->stage(), Loading::Stage::WaitingNetwork) << "the loading screen stays";
    EXPECT_EQ(loading->gateRuns(), 1);
    RunSeconds(25);
    EXPECT_EQ(loading->gateRuns(), 1) << "online, the heartbeat raises no network change";
    ASSERT_TRUE(RunUntilEntered(60 * 10));
    EXPECT_EQ(loading->gateRuns(), 2);
    EXPECT_EQ(loading->entry(), Loading::Entry::Puzzle);
}

TEST_F(StartupTest, AFurtherPermissionAnswerDoesNotStartAgain) {
    startuptest::SaveEarlierRecord(9, 7);
    GoOffline();
    engine::LogCapture log;
    // The host answers the permission request twice.
    Start(false, R"("CheckPermission": [{"answer": "onPermission", "payload": "false"}],
        "ReqNetWork": {"answer": "onPermission", "payload": "true"})");
    ASSERT_TRUE(RunUntilEntered());
    ASSERT_EQ(PlayerData::Instance().level, 9) << "a refused permission goes on the same way";
    PlayerData::Instance().level = 10;
    loading->onPermisson(true);
    NativeCallback::Deliver("onPermission", "true");
    rt().RunFrames(30);
    EXPECT_EQ(PlayerData::Instance().level, 10) << "the record is not reset by a second start";
    EXPECT_EQ(loading->stage(), Loading::Stage::Done);
    EXPECT_EQ(loading->gateRuns(), 1);
}

TEST_F(StartupTest, TheLoadingTextsComeInTheirOrderAndTheBarEndsFull) {
    const std::vector<std::string> order = {"客官请稍后...", "检查更新", "开始更新", "版本更新中...", "解压资源",
                                            "更新下载失败", "资源解压错误", "boot失败", "更新完成", "正在登录账号",
                                            "游戏登录成功", "同步用户数据", "同步到用户数据", "进入游戏"};
    Start(false);
    ASSERT_TRUE(RunUntilEntered());
    rt().RunFor(0.5);
    std::vector<std::string> seen;
    for (const auto& text : texts)
        if (std::find(order.begin(), order.end(), text) != order.end()) seen.push_back(text);
    // No patch is offered: the check says so and the login follows.
    EXPECT_EQ(seen, (std::vector<std::string>{"客官请稍后...", "检查更新", "正在登录账号", "游戏登录成功", "同步用户数据",
                                              "同步到用户数据", "进入游戏"}));
    EXPECT_FLOAT_EQ(loading->proBar->localScale.x, 1);
    EXPECT_EQ(loading->tip->text(), "进入游戏");
    EXPECT_EQ(loading->version->text(), InitMark::Instance().version);
    const float end = loading->proBar->anchoredPosition.x + loading->proBar->rect().width;
    EXPECT_FLOAT_EQ(loading->pen->anchoredPosition.x, end + Loading::kPenOffsetX);
    EXPECT_FLOAT_EQ(loading->pen->anchoredPosition.y, Loading::kPenY);
}

TEST_F(StartupTest, TheLoadingStateMovesTheBarOnlyForANewProgress) {
    // The permission answer never comes: the bar stays as the test moves it.
    Start(false, R"("CheckPermission": {"return": null})");
    auto& state = GameGlobal::Instance().EventManager().OnLoadingState;
    rt().RunFor(0.3);
    ASSERT_FLOAT_EQ(loading->proBar->localScale.x, 0.2f);
    ASSERT_FALSE(loading->isTween());
    state.Invoke(-1, "正在登录账号");
    EXPECT_EQ(loading->tip->text(), "正在登录账号");
    EXPECT_FALSE(loading->isTween()) << "-1 changes the text alone";
    state.Invoke(0.2f, "同步用户数据");
    EXPECT_EQ(loading->tip->text(), "同步用户数据");
    EXPECT_FALSE(loading->isTween()) << "the bar stands there already";
    state.Invoke(0.9f, "游戏登录成功");
    EXPECT_TRUE(loading->isTween());
    rt().RunFor(0.1);
    const float mid = loading->proBar->localScale.x;
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.9f);
    const float end = loading->proBar->anchoredPosition.x + loading->proBar->rect().width * mid;
    EXPECT_FLOAT_EQ(loading->pen->anchoredPosition.x, end + Loading::kPenOffsetX) << "the pen rides the bar";
    state.Invoke(0.5f, "同步到用户数据"); // back, from where it stands
    rt().RunFor(0.3);
    EXPECT_FLOAT_EQ(loading->proBar->localScale.x, 0.5f);
    EXPECT_FALSE(loading->isTween());
}

TEST_F(StartupTest, TheBuildsChannelIsTheHostsAndInTheTable) {
    EXPECT_EQ(InitMark::BuildChannel(), host::DesktopHost::BuildChannel());
    auto init = ChannelData::Init();
    ASSERT_TRUE(Finish(init, 3000));
    EXPECT_NE(ChannelData::GetChannel(InitMark::BuildChannel()), nullptr);
}

TEST(StartupWindowFiles, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<StartupWindows>(IC_PROJECT_ROOT);
}

} // namespace
