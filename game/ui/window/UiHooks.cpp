#include "game/ui/window/UiHooks.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace game {

namespace {

void LogSeam(const std::string& what) {
    engine::LogWarning(what + ": a seam, not connected yet");
}

engine::Task<bool> DevelopmentVideo(std::string type, engine::Vector3, bool) {
    LogSeam("playRewardVideo(" + type + ")");
    co_await engine::Delay(100);
    co_return true;
}

engine::Task<void> NoHome(bool, std::optional<int>) {
    LogSeam("home screen");
    co_return;
}

engine::Task<void> NoChallengeRank() {
    LogSeam("challenge leaderboard");
    co_return;
}

engine::Task<void> NoIdiomBook() {
    LogSeam("idiom book window");
    co_return;
}

} // namespace

UiHooks::UiHooks()
    : playRewardVideo("playRewardVideo", DevelopmentVideo),
      hasRewardVideoTimes("hasRewardVideoTimes",
                          [] {
                              LogSeam("hasRewardVideoTimes");
                              return false;
                          }),
      openVipPurchasePanel("openVipPurchasePanel"),
      wechatLogin("wechatLogin", [] { LogSeam("WechatLogin"); }),
      launchMiniProgram("launchMiniProgram", [] { LogSeam("LaunchMiniProgram"); }),
      presentRate("presentRate", [] { LogSeam("PresentRate"); }), openIdiomBook("openIdiomBook", NoIdiomBook),
      openDebugLayer("openDebugLayer", [] { LogSeam("developer panel"); }),
      homeEnergyBar("homeEnergyBar", []() -> engine::GameObject* { return nullptr; }),
      showHome("showHome", NoHome), openChallengeRank("openChallengeRank", NoChallengeRank),
      homeCollectButton("homeCollectButton", []() -> engine::GameObject* {
          LogSeam("home collection button");
          return nullptr;
      }) {}

UiHooks& UiHooks::Instance() {
    return engine::Runtime::Current().Singleton<UiHooks>();
}

} // namespace game
