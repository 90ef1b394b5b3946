#include "game/app/tracking/AnalyticsStarter.h"

#include "game/app/native/NativeInterface.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"

#include "host/EventAnalytics.h"

#include "engine/Runtime.h"

namespace game {

namespace {
struct StarterState {
    bool started = false;
};
StarterState& State() {
    return engine::Runtime::Current().Singleton<StarterState>();
}
} // namespace

host::EventAnalytics* AnalyticsStarter::api() {
    return State().started ? &TrackUtil::EventSdk() : nullptr;
}

std::string AnalyticsStarter::AppVersion() {
    return InitMark::Instance().version;
}

engine::Task<host::EventAnalytics*> AnalyticsStarter::Init() {
    if (State().started) co_return &TrackUtil::EventSdk();
    // Our back-end needs no scene object of its own; it lives with the runtime.
    auto& sdk = TrackUtil::EventSdk();
    auto& mark = InitMark::Instance();
    // The device id names this installation until a login names the user; outside the native app
    // the start-up has made it the user id already.
    sdk.SetAnonymousId(mark.isNativeApp ? NativeInterface::getIMEI() : mark.userId);
    Json super = {{"ver", mark.version},
                  {"appVer", AppVersion()},
                  {"sendTime", TimeUtil::FormatDateTime(TimeUtil::ServerTime(), "yyyy-MM-dd HH:mm:ss")},
                  {"platform", mark.platform}};
    sdk.SetSuperProperties(super);
    if (int uid = PlayerData::Instance().uid; uid != 0) sdk.SetSuperProperties({{"uid", uid}});
    State().started = true;
    co_return &sdk;
}

} // namespace game
