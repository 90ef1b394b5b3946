#include "game/data/account/AccountComponents.h"

#include "game/app/native/NativeCallback.h"
#include "game/data/account/AppLoginManager.h"
#include "game/data/account/AutoSave.h"
#include "game/data/account/NetworkManager.h"
#include "game/data/net/RemoteImageUI.h"
#include "game/shop/ShopHooks.h"
#include "game/ui/window/UiHooks.h"

#include "engine/ComponentRegistry.h"

namespace game {

void RegisterAccountComponents() {
    auto& r = engine::ComponentRegistry::Get();
    if (!r.Find("AutoSave")) r.Register<AutoSave>("AutoSave");
    if (!r.Find("RemoteImageUI")) r.Register<RemoteImageUI>("RemoteImageUI");
}

void InstallAccountRoutes() {
    auto& routes = NativeCallback::routes();
    routes.networkCheck.Install([] { NetworkManager::Check(); });
    routes.onSDKLogin.Install([](const std::string& answer) { AppLoginManager::OnSDKLogin(answer); });
    routes.onWechatLoginResult.Install(
        [](const std::string& answer) { AppLoginManager::OnWechatLoginResult(answer); });
    routes.noNetworkConfirm.Install([] { AppLoginManager::NoNetworkConfirm(); });
    // The settings panel's WeChat row runs the whole binding, not just the host call.
    UiHooks::Instance().wechatLogin.Install([] { AppLoginManager::WechatLogin(); });
    ShopHooks::Instance().syncKeyInfo.Install([] { return AppLoginManager::TrySyncKeyInfo(); });
}

} // namespace game
