#include "game/data/account/AppLoginManager.h"

#include "game/app/native/NativeInterface.h"
#include "game/app/patch/VersionUpdator.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameDefines.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/net/Requets.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/LocalSetting.h"
#include "game/data/player/ModeHooks.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SyncLocal.h"
#include "game/shop/ads/VideoManager.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/dialogs/Waiting.h"
#include "host/EventAnalytics.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace game {

namespace {

void LoadingState(float progress, const char* text) {
    GameGlobal::Instance().EventManager().OnLoadingState.Invoke(progress, text);
}

std::string Text(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> OptionalText(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool AnswerHasAccount(const Json& answer) {
    auto it = answer.find("uniqueId");
    return it != answer.end() && it->is_string() && !it->get<std::string>().empty();
}

// Waits in 100 ms steps until `done` holds or `timeoutMs` passed; answers whether it holds.
engine::Task<bool> WaitAnswer(std::function<bool()> done, double timeoutMs) {
    double until = engine::Runtime::Current().realtimeSinceStartup() + timeoutMs / 1000;
    // Polled in place: a capturing lambda's std::function temporary inside a co_await is released
    // twice by this compiler.
    while (!done() && engine::Runtime::Current().realtimeSinceStartup() < until)
        co_await engine::Delay(100);
    co_return done();
}

} // namespace

AppLoginManager::State& AppLoginManager::state() {
    return engine::Runtime::Current().Singleton<State>();
}

std::string AppLoginManager::ForLog(const Json& answer) {
    if (!answer.is_object()) return answer.dump();
    Json shown = answer;
    shown.erase("sign");
    return shown.dump();
}

engine::Task<int> AppLoginManager::CheckUpdate() {
    LoadingState(-1, "检查更新");
    Requets::PatchCheck check;
    check.pf = InitMark::Instance().platform;
    check.channel = InitMark::Instance().channel;
    check.uid = PlayerData::Instance().uid;
    auto sent = check.Send();
    auto ctx = co_await sent->WaitForResponseAsync();
    if (ctx->code != ResponseCode::OK) {
        engine::LogWarning("请求更新失败，跳过更新" + ctx->error);
        co_return -1;
    }
    engine::LogInfo("checkupdate response: " + engine::LogExcerpt(ctx->responseTxt));
    auto data = ctx->response.find("data");
    if (data == ctx->response.end() || !data->is_object()) {
        engine::LogWarning("the patch check reply has no data; no patch");
        co_return -1;
    }
    auto update = VersionUpdator::Instance().CheckUpdate(Text(*data, "urlRoot"), Text(*data, "patchVersion"));
    co_return co_await update;
}

engine::Task<void> AppLoginManager::TryCallServer(bool forceUpdate) {
    auto& mark = InitMark::Instance();
    if (!mark.isNativeApp) {
        engine::LogInfo("before test login");
        co_await TestUserLogin(forceUpdate);
        co_return;
    }
    if (!mark.isSDKLogin) {
        state().sdkLoginResult = false;
        state().sdkLoginAsked = true;
        state().sdkRetries = 0;
        state().nextRetryMs = kRetryFirstMs;
        NativeInterface::SDKLogin();
        auto wait = WaitAnswer([] { return state().sdkLoginResult; }, kSdkLoginTimeoutMs);
        bool answered = co_await wait;
        state().sdkLoginAsked = false;
        if (!answered) {
            engine::LogError("the host's login did not answer in time; playing offline");
            LoadingState(0.9f, "登录失败");
            state().sdkLoginResult = true;
        }
        co_return;
    }
    co_await AppUserLogin(forceUpdate, false);
}

void AppLoginManager::OnSDKLogin(const std::string& userInfo) {
    // The start-up went on without an account once the wait timed out; a late answer must not log
    // in and pull behind its back.
    if (!state().sdkLoginAsked) {
        engine::LogWarning("the host's login answer came when no login was waiting; dropped");
        return;
    }
    HandleSdkLogin(userInfo).Forget();
}

engine::Task<void> AppLoginManager::RetrySdkLogin() {
    auto& s = state();
    if (!InitMark::Instance().hasNetwork || s.sdkRetries >= kMaxSdkRetries) {
        if (InitMark::Instance().hasNetwork) engine::LogError("the host's login gave no account; giving up");
        s.sdkLoginResult = true;
        co_return;
    }
    ++s.sdkRetries;
    double wait = s.nextRetryMs;
    s.nextRetryMs = std::min(kRetryMaxMs, s.nextRetryMs * 2);
    co_await engine::Delay(wait);
    if (s.sdkLoginAsked) NativeInterface::SDKLogin();
}

engine::Task<void> AppLoginManager::HandleSdkLogin(std::string userInfo) {
    auto& s = state();
    if (userInfo.empty()) {
        co_await RetrySdkLogin();
        co_return;
    }
    auto parsed = engine::TryParseJsonText<Json>(userInfo);
    if (!parsed || !parsed->is_object()) {
        engine::LogError("the host's login answer is not a JSON object");
        co_await RetrySdkLogin();
        co_return;
    }
    engine::LogInfo("sdk info: " + ForLog(*parsed));
    s.userInfoJson = std::move(*parsed);
    if (!AnswerHasAccount(s.userInfoJson)) {
        co_await RetrySdkLogin();
        co_return;
    }
    auto& mark = InitMark::Instance();
    mark.isSDKLogin = true;
    mark.userId = Text(s.userInfoJson, "uniqueId");
    mark.userImg = OptionalText(s.userInfoJson, "userImg");
    mark.userName = OptionalText(s.userInfoJson, "userName");
    VideoManager::StartLoad(Text(s.userInfoJson, "kestroChannel"));
    co_await AppUserLogin(PlayerData::Instance().uid == 0, true);
    state().sdkLoginResult = true;
}

engine::Task<void> AppLoginManager::AppUserLogin(bool forceUpdate, bool forcePush) {
    LoadingState(0.9f, "开始登录游戏");
    int oldUid = PlayerData::Instance().uid;
    engine::LogInfo("app login begin");
    auto& mark = InitMark::Instance();
    Requets::AppLogin login;
    for (auto& [key, value] : state().userInfoJson.items())
        PopulateMember(login, key, value);
    login.userId = mark.userId;
    login.platform = mark.platform;
    login.abType = mark.abType;
    login.distinctID = TrackUtil::EventSdk().DistinctId();
    if (mark.platform == "iOS") {
        login.idfa = NativeInterface::ReqIDFA();
    } else {
        login.channel = mark.channel;
        login.imei = NativeInterface::getIMEI();
    }
    auto sent = login.Send();
    auto ctx = co_await sent->WaitForResponseAsync();
    if (ctx->code == -1) {
        LoadingState(0.9f, "登录失败，请检查网络");
        engine::LogInfo("app login network error");
    } else if (ctx->code != ResponseCode::OK) {
        engine::LogInfo("app login failed");
        LoadingState(0.9f, "登录失败");
    } else {
        LoadingState(0.9f, "游戏登录成功");
        bool pushed = false;
        if (forcePush || SyncLocal::DataChanged()) pushed = co_await SyncUserDataToServer();
        if (pushed || forceUpdate) {
            bool pulled = co_await UpdateUserDataFromServer();
            if (pulled) {
                RegisterAnalyticsUser(PlayerData::Instance());
                NativeInterface::TrackerLogin();
            }
        }
    }
    if (oldUid == 0 && PlayerData::Instance().uid != 0) NativeInterface::TrackerRegister();
}

engine::Task<void> AppLoginManager::TestUserLogin(bool forceUpdate) {
    VideoManager::StartLoad("");
    if (SyncLocal::DataChanged()) {
        bool pushed = co_await SyncUserDataToServer();
        if (!pushed && !forceUpdate) co_return;
    }
    co_await UpdateUserDataFromServer();
}

engine::Task<bool> AppLoginManager::SyncUserDataToServer() {
    engine::LogInfo("start sync user to server");
    LoadingState(0.9f, "同步用户数据");
    auto& hooks = ModeHooks::Instance();
    JudgeSyncState judge = hooks.judgeSyncState ? hooks.judgeSyncState() : JudgeSyncState{};
    Requets::SyncUser push(InitMark::Instance().userId, PlayerData::Instance(), judge);
    auto sent = push.Send();
    auto ctx = co_await sent->WaitForResponseAsync();
    if (ctx->code == ResponseCode::OK) {
        engine::LogInfo("start sync user to server 1");
        SyncLocal::SetDataChanged(false);
        co_return true;
    }
    if (ctx->code > 0) {
        // Refused: the pull that follows puts the server's record in place of ours.
        engine::LogInfo("start sync user to server 2");
        SyncLocal::SetDataChanged(false);
        co_return true;
    }
    engine::LogError("sync user data fail!");
    co_return false;
}

engine::Task<bool> AppLoginManager::UpdateUserDataFromServer() {
    LoadingState(0.9f, "同步到用户数据");
    engine::LogInfo("start update userdata from server");
    auto& mark = InitMark::Instance();
    Requets::BasicLogin pull;
    pull.userId = mark.userId;
    pull.platform = GameDefines::PlatformName::Running;
    pull.abType = mark.abType;
    pull.distinctID = mark.isNativeApp ? TrackUtil::EventSdk().DistinctId() : "";
    auto sent = pull.Send();
    auto ctx = co_await sent->WaitForResponseAsync();
    if (ctx->code != ResponseCode::OK) {
        engine::LogInfo("update userdata from server fail");
        co_return false;
    }
    auto dataIt = ctx->response.find("data");
    if (dataIt == ctx->response.end() || !dataIt->is_object()) {
        engine::LogError("update userdata from server fail: the reply has no data");
        co_return false;
    }
    const Json data = *dataIt;
    auto uidIt = data.find("uid");
    std::optional<int> uid = uidIt == data.end() ? std::nullopt : engine::JsonNumber<int>(*uidIt);
    auto nameIt = data.find("name");
    if (!uid || nameIt == data.end() || !nameIt->is_string()) {
        engine::LogError("update userdata from server fail: the reply has no readable name or uid");
        co_return false;
    }
    // Applying the server's record is not a local change; the gate opens again on every way out.
    auto& sync = SyncLocal::Instance();
    sync.dataChangeOpen = false;
    struct Reopen {
        ~Reopen() { SyncLocal::Instance().dataChangeOpen = true; }
    };
    bool inGame = false;
    {
        Reopen reopen;
        engine::LogWarning("UpdateUserDataFromServer:" + engine::LogExcerpt(ctx->responseTxt));
        if (auto at = data.find("loginAt"); at != data.end())
            if (auto seconds = engine::JsonNumber<int64_t>(*at)) TimeUtil::SetServerTime(*seconds);
        auto& me = PlayerData::Instance();
        mark.userName = nameIt->get<std::string>();
        me.uid = *uid;
        LocalSetting::Instance().set_fakeID(me.GetFakeUid());
        me.SyncIdiomBook().Forget();
        inGame = GameGlobal::Instance().isGaming && me.level != 1;
        if (inGame)
            me.ParseUserDataInGame(data);
        else
            me.ParseUserData(data);
        GameGlobal::Instance().EventManager().OnResyncFromServer.Invoke();
    }
    // The record now is the server's; cleared once the gate is open, so the clearing holds.
    if (!inGame) SyncLocal::SetDataChanged(false);
    engine::LogInfo("update userdata from server success");
    co_return true;
}

void AppLoginManager::RegisterAnalyticsUser(const PlayerData& player) {
    auto& sdk = TrackUtil::EventSdk();
    sdk.Login(std::to_string(player.uid));
    sdk.SetSuperProperties({{"uid", player.uid}});
    sdk.UserSet({{"uid", player.uid},
                 {"name", InitMark::Instance().userName.value_or("")},
                 {"authed", player.isAuth},
                 {"lvl", player.level},
                 {"platform", InitMark::Instance().platform}});
    if (player.createAt != 0)
        sdk.UserSetOnce({{"createTime", TimeUtil::FormatDateTime(player.createAt, "yyyy-MM-dd HH:mm:ss")},
                         {"createAt", player.createAt}});
}

void AppLoginManager::OnWechatLoginResult(const std::string& message) {
    state().WechatLoginResult = message;
}

void AppLoginManager::WechatLogin() {
    Wechat().Forget();
}

engine::Task<bool> AppLoginManager::ChooseAccount(const std::string& other, const Json& userInfo) {
    Requets::ChooseAccount choose;
    choose.uniqueId1 = InitMark::Instance().userId;
    choose.uniqueId2 = other;
    choose.userInfo = userInfo.dump();
    auto sent = choose.Send();
    auto ctx = co_await sent->WaitForResponseAsync();
    if (ctx->code != ResponseCode::OK) {
        engine::LogInfo(ctx->code == -1 ? "ChooseAccount network error" : "ChooseAccount failed");
        CommonUtils::ShowToast("无法连接，请检查网络", kToastMs);
        co_return false;
    }
    engine::LogInfo("ChooseAccount succeed");
    co_return true;
}

engine::Task<void> AppLoginManager::Wechat() {
    if (CommonUtils::CheckNoNetwork(true)) co_return;
    auto& mark = InitMark::Instance();
    if (!mark.isSDKLogin) {
        CommonUtils::ShowToast("登录状态异常，请重新加载", kToastMs);
        co_return;
    }
    if (mark.isAndroid && !NativeInterface::IsWxAppInstalled()) {
        CommonUtils::ShowToast("未安装微信", kToastMs);
        co_return;
    }
    engine::LogInfo("----- WechatLogin begin -----");
    state().WechatLoginResult = "";
    Waiting::ShowWaiting();
    NativeInterface::WechatLogin();
    auto wait = WaitAnswer([] { return !state().WechatLoginResult.empty(); }, kWechatTimeoutMs);
    bool answered = co_await wait;
    bool bound = false;
    if (!answered) {
        engine::LogError("WeChat did not answer in time");
        CommonUtils::ShowToast("授权异常，请重试", kToastMs);
    } else {
        // The answer carries the player's WeChat details: only its shape is logged.
        engine::LogInfo("----- WechatLogin end ----- ");
        auto answer = engine::TryParseJsonText<Json>(state().WechatLoginResult);
        Json info;
        if (answer && answer->is_object()) {
            if (auto it = answer->find("userInfo"); it != answer->end()) {
                info = *it;
                if (info.is_string())
                    info = engine::TryParseJsonText<Json>(info.get<std::string>()).value_or(Json());
            }
        }
        bool hasInfo = info.is_object() && AnswerHasAccount(info);
        if (!answer || !answer->is_object()) {
            CommonUtils::ShowToast("授权异常，请重试", kToastMs);
        } else if (answer->contains("error")) {
            std::string code = Text(*answer, "error");
            if (code == "-20006") {
                CommonUtils::ShowToast("您已取消授权", kToastMs);
            } else if (code == "-10003" && hasInfo) {
                engine::LogInfo("errorCode=-10003");
                if (co_await ChooseAccount(Text(info, "uniqueId"), info)) {
                    co_await TryCallServer(PlayerData::Instance().uid == 0);
                    bound = true;
                }
            } else {
                CommonUtils::ShowToast("授权异常，请重试", kToastMs);
            }
        } else if (hasInfo) {
            bound = co_await ChooseAccount(mark.userId, info);
        } else {
            CommonUtils::ShowToast("授权异常，请重试", kToastMs);
        }
    }
    if (bound) {
        PlayerData::Instance().isAuth = true;
        CommonUtils::ShowToast("登录成功", kToastMs);
        GameGlobal::Instance().EventManager().FireEvent("wx_login");
    }
    Waiting::HideWaiting();
}

engine::Task<void> AppLoginManager::TrySyncKeyInfo() {
    Requets::KeyInfo info;
    info.uid = PlayerData::Instance().GetUidStr();
    auto sent = info.Send();
    auto ctx = co_await sent->WaitForResponseAsync();
    if (ctx->code != ResponseCode::OK) {
        CommonUtils::ShowToast("请求失败" + ctx->error, 1000);
        co_return;
    }
    engine::LogInfo("key info resp: " + engine::LogExcerpt(ctx->responseTxt));
    if (auto data = ctx->response.find("data"); data != ctx->response.end() && data->is_object())
        PlayerData::Instance().ParseUserData(*data);
    else
        engine::LogError("the key info reply has no data");
}

void AppLoginManager::NoNetworkConfirm() {
    auto callback = std::exchange(state().noNetworkCallback, nullptr);
    if (callback) callback();
}

} // namespace game
