#include "game/ui/window/UiHooks.h"

#include "game/ui/window/UIManager.h"
#include "game/ui/dialogs/Windows.h"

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

engine::Task<void> NoIdiomBook() {
    LogSeam("idiom book window");
    co_return;
}

} // namespace

UiHooks::UiHooks()
    : playRewardVideo(DevelopmentVideo),
      hasRewardVideoTimes([] {
          LogSeam("hasRewardVideoTimes");
          return false;
      }),
      openVipPurchasePanel([](int type) { UIManager::Show<VipPurchasePanel>(static_cast<VIPType>(type)).Forget(); }),
      wechatLogin([] { LogSeam("WechatLogin"); }),
      launchMiniProgram([] { LogSeam("LaunchMiniProgram"); }),
      presentRate([] { LogSeam("PresentRate"); }),
      openIdiomBook(NoIdiomBook),
      openDebugLayer([] { LogSeam("developer panel"); }),
      homeEnergyBar([]() -> engine::GameObject* { return nullptr; }),
      showHome(NoHome),
      homeCollectButton([]() -> engine::GameObject* {
          LogSeam("home collection button");
          return nullptr;
      }) {}

UiHooks& UiHooks::Instance() {
    return engine::Runtime::Current().Singleton<UiHooks>();
}

} // namespace game
