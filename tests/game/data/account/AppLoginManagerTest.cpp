/*
 * Runs the account login between a scripted host and a fake game server, and checks the requests
 * sent, the state left behind and the texts shown. In the native app a login first needs the
 * host's SDK answer, then calls the native login, the push of local changes and the pull of the
 * player's data; a guest goes straight to the push or pull. These steps share InitMark, PlayerData
 * and SyncLocal, so the tests set them before a login and read them after it. Scripts choose the
 * host's answers and faults the server's. A second fixture covers binding a WeChat account, with
 * its toast and waiting mask.
 */
#include "game/data/account/AppLoginManager.h"

#include "game/app/tracking/AnalyticsStarter.h"
#include "game/core/GameGlobal.h"
#include "game/data/account/AccountComponents.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SyncLocal.h"
#include "tests/game/data/account/AccountScene.h"

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/ui/dialogs/InfoBox.h"
#include "game/ui/dialogs/Waiting.h"
#include "host/DesktopHost.h"

#include <functional>

using namespace game;
using testsupport::Fault;
using testsupport::FaultSpec;

namespace {

// Makes the host answer an SDKLogin call with a UserLoginResult message. The payload is JSON text
// inside a JSON string, which is why its quotes are escaped.
constexpr const char* kLoginAnswer =
    R"({"calls": {"SDKLogin": {"answer": "UserLoginResult",
        "payload": "{\"uniqueId\":\"device-1\",\"userName\":\"阿墨\",\"sign\":\"s3cr3t-sig\",\"timestamp\":\"17\"}"}}})";

class AppLoginManagerTest : public accounttest::AccountScene {
protected:
    AppLoginManagerTest() {
        InstallAccountRoutes();
        InitMark::Instance().hasNetwork = true;
        // Records each loading text in order, so that a test can check the last one the player
        // saw.
        states_ = GameGlobal::Instance().EventManager().OnLoadingState.Subscribe(
            root, [this](float, const std::string& text) { states.push_back(text); });
    }
    // Paths of the requests so far, in order of arrival. The list grows over the whole test, so a
    // caller that wants one login's requests must cut off the earlier ones.
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        // The idiom book merge a pull starts runs on its own.
        for (const auto& r : server.Received())
            if (r.path != "game/book/get") paths.push_back(r.path);
        return paths;
    }
    bool HostWasCalled(const char* method) { return !scripted->CallsTo(method).empty(); }

    std::vector<std::string> states;

private:
    // Declared after the list of states and so destroyed before it, while the vector its callback
    // writes to still exists.
    engine::Subscription states_;
};

TEST_F(AppLoginManagerTest, LoginAndSyncAsTheServerAnswers) {
    const std::string native = "game/entry/native", push = "game/sync/user", pull = "game/basic/login";
    struct Case {
        const char* name;
        bool nativeApp;
        bool sdkLoggedIn; // else the host's login answer starts the server login
        int uid;          // the player's id before the login
        bool changed;     // local changes wait to be pushed
        // Sets this case's faults and error codes, after those of the case before are cleared.
        std::function<void(testsupport::FakeGameServer&)> server;
        // The exact requests in order, so a step that should be skipped fails the case as much as
        // a missing one.
        std::vector<std::string> paths;
        // Whether changes still wait afterwards. A push refused with an error code is followed by
        // a pull and leaves none waiting; they remain when the native login fails, or when push
        // and pull both fail.
        bool changedAfter;
        int uidAfter;
        const char* lastState;
    } cases[] = {
        {"new player", true, false, 0, false, [](auto&) {}, {native, push, pull}, false, 7, "同步到用户数据"},
        {"returning player with changes",
         true,
         true,
         7,
         true,
         [](auto&) {},
         {native, push, pull},
         false,
         7,
         "同步到用户数据"},
        {"push refused",
         true,
         true,
         7,
         true,
         [&](auto& s) { s.SetErrcode(push, 5); },
         {native, push, pull},
         false,
         7,
         "同步到用户数据"},
        {"pull without a readable uid",
         true,
         true,
         7,
         true,
         [&](auto& s) { s.SetFault(pull, FaultSpec(Fault::WrongTypes)); },
         {native, push, pull},
         false,
         7,
         "同步到用户数据"},
        {"server down",
         true,
         true,
         7,
         true,
         [](auto& s) { s.SetFault("", FaultSpec(Fault::Http500)); },
         {native},
         true,
         7,
         "登录失败，请检查网络"},
        {"server refuses the login",
         true,
         true,
         7,
         true,
         [&](auto& s) { s.SetErrcode(native, 9); },
         {native},
         true,
         7,
         "登录失败"},
        {"guest without changes", false, false, 7, false, [](auto&) {}, {pull}, false, 7, "同步到用户数据"},
        {"guest whose push fails, then whose pull fails",
         false,
         false,
         0,
         true,
         [&](auto& s) {
             // With both requests failing, the changes keep waiting and the id stays 0, yet the
             // last text is the same as after a good pull.
             s.SetFault(push, FaultSpec(Fault::Http500));
             s.SetFault(pull, FaultSpec(Fault::Malformed));
         },
         {push, pull},
         true,
         0,
         "同步到用户数据"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults and error codes stay on the server until reset, so both kinds are cleared or a
        // case would inherit them from the one before.
        server.ClearFaults();
        for (auto path : {native, push, pull})
            server.SetErrcode(path, 0);
        c.server(server);
        LoadScript(kLoginAnswer);
        // HostWasCalled must see only the calls of this case.
        scripted->ClearCalls();
        auto& mark = InitMark::Instance();
        mark.isNativeApp = c.nativeApp;
        mark.isSDKLogin = c.sdkLoggedIn;
        PlayerData::Instance().uid = c.uid;
        SyncLocal::SetDataChanged(c.changed);
        // Lets work left over from the previous case finish before the requests are counted, so
        // that it is not taken for this login's.
        rt().RunFrames(30);
        size_t sent = Paths().size();
        states.clear();

        // The argument says whether the player is new, here one without an id.
        auto login = AppLoginManager::TryCallServer(c.uid == 0);
        ASSERT_TRUE(Finish(login, 3000));
        auto paths = Paths();
        // Drops the requests that earlier cases sent.
        paths.erase(paths.begin(), paths.begin() + sent);
        EXPECT_EQ(paths, c.paths);
        EXPECT_EQ(SyncLocal::DataChanged(), c.changedAfter);
        EXPECT_TRUE(SyncLocal::Instance().dataChangeOpen) << "the change gate is open again on every way out";
        EXPECT_EQ(PlayerData::Instance().uid, c.uidAfter);
        // Guards the call of back() on the next line, which is undefined on an empty vector.
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states.back(), c.lastState);
        // Only in this case does the host's answer supply the user id; elsewhere the SDK step is
        // skipped.
        if (c.nativeApp && !c.sdkLoggedIn) {
            EXPECT_EQ(InitMark::Instance().userId, "device-1");
            EXPECT_TRUE(HostWasCalled("TrackerRegister")) << "a new player is registered with the host";
            EXPECT_TRUE(HostWasCalled("TrackerLogin"));
        }
    }
}

TEST_F(AppLoginManagerTest, TheHostsLoginAnswerIsCopiedButItsSignatureNeverLogged) {
    engine::LogCapture log;
    LoadScript(kLoginAnswer);
    ASSERT_TRUE(Finish(AppLoginManager::TryCallServer(true), 3000));
    auto sent = server.Received("game/entry/native");
    // Stops the test before an index into an empty list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("sign"), "s3cr3t-sig") << "the server checks the signature";
    EXPECT_EQ(sent[0].Field("userId"), "device-1");
    // Shows that the answer was logged at all; otherwise the search below would pass on an empty
    // log.
    EXPECT_TRUE(log.Contains("sdk info: "));
    for (const auto& m : log.messages())
        EXPECT_EQ(m.text.find("s3cr3t-sig"), std::string::npos) << m.text;
}

TEST_F(AppLoginManagerTest, AnEmptyAnswerIsAskedAgainWithBackOffAndASilentHostTimesOut) {
    // Three empty answers and then a good one make four calls to the host.
    LoadScript(R"({"calls": {"SDKLogin": [{"answer": "UserLoginResult", "payload": "", "repeat": 3},
                                          {"answer": "UserLoginResult", "payload": "{\"uniqueId\":\"d-2\"}"}]}})");
    std::vector<double> asked;
    auto login = AppLoginManager::TryCallServer(true);
    size_t seen = 0;
    ASSERT_TRUE(rt().RunUntil(
        [&] {
            // Checked once per frame: when the number of calls has grown, the time of the new one
            // is noted. That makes each time exact to about a frame, which the tolerance of 0.1 s
            // allows for.
            if (scripted->CallsTo("SDKLogin").size() > seen) {
                seen = scripted->CallsTo("SDKLogin").size();
                asked.push_back(Now());
            }
            return login.IsCompleted();
        },
        3000));
    ASSERT_EQ(asked.size(), 4u);
    // The waits double: 0.5 s, 1 s, then 2 s.
    EXPECT_NEAR(asked[1] - asked[0], 0.5, 0.1);
    EXPECT_NEAR(asked[2] - asked[1], 1.0, 0.1);
    EXPECT_NEAR(asked[3] - asked[2], 2.0, 0.1);
    EXPECT_TRUE(InitMark::Instance().isSDKLogin);

    // The first login set this mark; left on, the second would not ask the host at all.
    InitMark::Instance().isSDKLogin = false;
    // The call returns but no answer message ever follows, so only the time-out can end the wait.
    LoadScript(R"({"calls": {"SDKLogin": {"return": null}}})");
    double start = Now();
    auto silent = AppLoginManager::TryCallServer(false);
    ASSERT_TRUE(Finish(silent, 4000));
    // The constant is in milliseconds, Now() in seconds.
    EXPECT_NEAR(Now() - start, AppLoginManager::kSdkLoginTimeoutMs / 1000, 0.5);
    EXPECT_FALSE(InitMark::Instance().isSDKLogin);
}

TEST_F(AppLoginManagerTest, AnAnswerAfterTheTimeOutNeitherLogsInNorPulls) {
    engine::LogCapture log;
    // The delay of 31 s must exceed the login's wait, yet end within the 3 s run after it; a
    // shorter one would test an ordinary login.
    LoadScript(R"({"calls": {"SDKLogin": {"answer": "UserLoginResult", "delay": 31,
                                          "payload": "{\"uniqueId\":\"late-1\"}"}}})");
    auto login = AppLoginManager::TryCallServer(true);
    ASSERT_TRUE(testsupport::Finish(login, 2000));
    EXPECT_FALSE(InitMark::Instance().isSDKLogin);
    rt().RunFor(3); // the answer arrives a second after the wait gave up
    EXPECT_TRUE(log.Contains("the host's login answer came when no login was waiting; dropped"));
    EXPECT_FALSE(InitMark::Instance().isSDKLogin);
    // A late answer must leave no trace in the shared state, neither the mark nor the id.
    EXPECT_NE(InitMark::Instance().userId, "late-1");
    EXPECT_TRUE(Paths().empty()) << "neither the login nor the pull was sent";
}

TEST_F(AppLoginManagerTest, TheLoginCarriesTheDeviceIdAndThePullTheRunningPlatform) {
    // Parsed so that one more host call can be added to the shared script.
    auto script = nlohmann::json::parse(kLoginAnswer);
    script["calls"]["getIMEI"] = {{"return", "imei-9"}};
    LoadScript(script.dump());
    // Started ahead of the login, since both requests are expected to carry the id that getIMEI
    // returns.
    auto started = AnalyticsStarter::Init();
    ASSERT_TRUE(testsupport::Finish(AppLoginManager::TryCallServer(true)));
    auto login = server.Received("game/entry/native");
    auto pull = server.Received("game/basic/login");
    ASSERT_EQ(login.size(), 1u);
    ASSERT_EQ(pull.size(), 1u);
    EXPECT_EQ(login[0].Field("distinctID"), "imei-9");
    EXPECT_EQ(pull[0].Field("distinctID"), "imei-9");
    // Holds for a run on Linux; another system would report its own name.
    EXPECT_EQ(pull[0].Field("platform"), "Linux");
}

TEST_F(AppLoginManagerTest, ASlowServerEndsAtTheDeadline) {
    // Skips the host, so the measured time is that of the server call alone.
    InitMark::Instance().isSDKLogin = true;
    // The server holds its reply, so the call can end only through its own deadline.
    server.SetFault("game/entry/native", FaultSpec(Fault::Hang));
    double start = Now();
    auto login = AppLoginManager::AppUserLogin(false, true);
    ASSERT_TRUE(Finish(login, 2000));
    EXPECT_NEAR(Now() - start, 10, 0.5);
    // The same text as for a server error; a login the server refuses ends with the shorter one,
    // without the advice to check the network.
    EXPECT_EQ(states.back(), "登录失败，请检查网络");
}

} // namespace

namespace {

// Starts from a player the host has already logged in as device-1, and counts the wx_login events
// in bound.
class WechatTest : public AppLoginManagerTest {
protected:
    WechatTest() {
        InitMark::Instance().isSDKLogin = true;
        InitMark::Instance().userId = "device-1";
        // Kept in a member because the destructor must unregister this very handle.
        wx_ = MakeEventHandle([this](const std::any&) { ++bound; });
        GameGlobal::Instance().EventManager().RegisterEvent("wx_login", wx_);
    }
    // The handler captures this fixture, so it has to leave the event manager before the fixture
    // is gone.
    ~WechatTest() override { GameGlobal::Instance().EventManager().UnregisterEvent("wx_login", wx_); }
    // Text of the latest info box, or an empty string when there is no box or it has no label.
    std::string Toast() {
        auto* box = InfoBox::last();
        return box && box->info ? box->info->text() : "";
    }
    int bound = 0;

private:
    GameEventHandle wx_;
};

TEST_F(WechatTest, EachAnswerEndsWithItsToastAndTheMaskHidden) {
    // The rows give userInfo in both forms the host may send: as JSON text in a string and as a
    // plain object. An account taken by another player without those details counts as a failure,
    // as there is no account to choose.
    struct Case {
        const char* name;
        const char* answer; // none: the host never answers
        const char* toast;
        // A binding raises wx_login once and marks the player as authorised; otherwise neither
        // happens.
        bool binds;
        // When the WeChat account already belongs to another player, that player's id is chosen; a
        // fresh binding keeps the device's own.
        const char* other; // the account chosen, when one is
    } cases[] = {
        {"cancelled", R"({"error":"-20006"})", "您已取消授权", false, nullptr},
        {"unknown error", R"({"error":"-1"})", "授权异常，请重试", false, nullptr},
        {"taken without details", R"({"error":"-10003"})", "授权异常，请重试", false, nullptr},
        {"taken by another player", R"({"error":"-10003","userInfo":"{\"uniqueId\":\"wx-9\"}"})", "登录成功",
         true, "wx-9"},
        {"bound", R"({"userInfo":{"uniqueId":"wx-1"}})", "登录成功", true, "device-1"},
        {"not JSON", "{", "授权异常，请重试", false, nullptr},
        {"no answer", nullptr, "授权异常，请重试", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bound = 0;
        // Cleared for each case, or a binding in an earlier row would hide a missing one here.
        PlayerData::Instance().isAuth = false;
        nlohmann::json script = {{"calls", nlohmann::json::object()}};
        // Without this entry the script holds no answer, which leaves the time-out to end the
        // call.
        if (c.answer)
            script["calls"]["WechatLogin"] = {{"answer", "WechatLoginResult"}, {"payload", c.answer}};
        LoadScript(script.dump());
        // The server keeps the requests of earlier cases, so only the growth of this count
        // matters.
        size_t chosen = server.Received("game/entry/choose-account").size();
        double start = Now();
        AppLoginManager::WechatLogin();
        // The mask must be up as soon as the call returns, before any frame has run.
        EXPECT_TRUE(Waiting::isShowing());
        // The mask going away marks the end of the attempt; the frame limit has to outlast the
        // WeChat time-out.
        ASSERT_TRUE(rt().RunUntil([&] { return !Waiting::isShowing(); }, 6000));
        if (!c.answer) {
            EXPECT_NEAR(Now() - start, AppLoginManager::kWechatTimeoutMs / 1000, 0.5);
        }
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_EQ(bound, c.binds ? 1 : 0);
        EXPECT_EQ(PlayerData::Instance().isAuth, c.binds);
        auto choices = server.Received("game/entry/choose-account");
        EXPECT_EQ(choices.size(), chosen + (c.other ? 1 : 0));
        if (c.other) {
            EXPECT_EQ(choices.back().Field("uniqueId2"), c.other);
        }
        // Closes the box and gives it some frames to go, so that the next case does not read this
        // toast.
        if (auto* box = InfoBox::last()) box->PopOutNow();
        rt().RunFrames(30);
    }
}

TEST_F(AppLoginManagerTest, TheDesktopHostLogsInWithItsDeviceId) {
    host::DesktopHostOptions options;
    auto desktop = std::make_unique<host::DesktopHost>(options);
    // NativeInterface takes ownership, and desktop is empty from here on.
    game::NativeInterface::SetHost(std::move(desktop));
    ASSERT_TRUE(Finish(AppLoginManager::TryCallServer(true), 3000));
    EXPECT_TRUE(InitMark::Instance().isSDKLogin);
    EXPECT_FALSE(InitMark::Instance().userId.empty());
    EXPECT_NE(InitMark::Instance().userId, "test");
    auto sent = server.Received("game/entry/native");
    ASSERT_EQ(sent.size(), 1u);
    // The id depends on the machine, so the request is compared with the stored id and not with a
    // fixed text.
    EXPECT_EQ(sent[0].Field("userId"), InitMark::Instance().userId);
    // 7 is the id the fake server gives a new player, as in the table of login cases.
    EXPECT_EQ(PlayerData::Instance().uid, 7);
}

} // namespace
