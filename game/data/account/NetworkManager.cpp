#include "game/data/account/NetworkManager.h"

#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/core/Updater.h"
#include "game/data/account/AppLoginManager.h"
#include "game/data/net/Requets.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace game {

NetworkManager::State& NetworkManager::state() {
    return engine::Runtime::Current().Singleton<State>();
}

void NetworkManager::Start() {
    auto& s = state();
    // Above the interval, so the first heartbeat leaves on the first frame.
    s.totalTime = 6;
    s.isStarted = true;
    if (s.hooked) return;
    s.hooked = true;
    Updater::Instance().OnPreUpdate.Add(Action([] { Update(); }), 0);
}

void NetworkManager::Update() {
    auto& s = state();
    s.totalTime += engine::Time::Get().unscaledDeltaTime;
    if (s.totalTime > static_cast<float>(s.interval)) {
        s.totalTime -= static_cast<float>(s.interval);
        Check();
    }
}

void NetworkManager::Check() {
    auto& s = state();
    if (s.sending || !s.isStarted) return;
    s.sending = true;
    Beat().Forget();
}

engine::Task<void> NetworkManager::Beat() {
    auto sent = Requets::Ping{}.Send();
    auto ctx = co_await sent->WaitForResponseAsync();
    auto& s = state();
    auto& mark = InitMark::Instance();
    engine::LogInfo("Check net:" + std::to_string(ctx->code) + "," + (mark.hasNetwork ? "True" : "False"));
    auto& events = GameGlobal::Instance().EventManager();
    if (ctx->code != ResponseCode::OK) {
        s.interval = kOfflineInterval;
        engine::LogInfo("hasNetwork false");
        mark.hasNetwork = false;
        s.sending = false;
        events.OnNetworkChanged.Invoke(false);
        s.onAnswer.Invoke(false);
        co_return;
    }
    s.interval = kOnlineInterval;
    // The server answered: a time that is not a whole number is only left unused.
    if (ctx->response.is_object() && ctx->response.contains("time")) {
        if (auto time = engine::JsonNumber<int64_t>(ctx->response["time"]))
            TimeUtil::SetServerTime(*time);
        else
            engine::LogWarning("the heartbeat's time is not a whole number of seconds; ignored");
    }
    s.sending = false;
    if (!mark.hasNetwork) {
        mark.syncLocal = true;
        mark.hasNetwork = true;
        engine::LogInfo("hasNetwork true");
        events.OnNetworkChanged.Invoke(true);
    }
    s.onAnswer.Invoke(true);
}

void NetworkManager::OnReconnect(bool success) {
    if (!success) return;
    AppLoginManager::TryCallServer(PlayerData::Instance().uid == 0).Forget();
}

} // namespace game
