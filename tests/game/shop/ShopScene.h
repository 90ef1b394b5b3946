#pragma once
// The shop's windows on a phone-sized UI scene over the project's window files: the desktop host
// with its sandbox purchase connected through the bridge, the fake game server on loopback holding
// the player's record and our own goods, the shop's and the account's hooks installed, analytics,
// videos and reward popups recorded.

#include "tests/game/ui/UiTestScene.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

#include "game/app/native/NativeInterface.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/account/AccountComponents.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/config/OnlineConf.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/ItemNode.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/shop/ShopComponents.h"
#include "game/shop/Showcase/ShopShowcase.h"
#include "game/ui/dialogs/InfoBox.h"
#include "game/ui/window/UiHooks.h"

#include "host/DesktopHost.h"
#include "host/RecordingSink.h"
#include "host/SandboxPurchaseDialog.h"
#include "host/EventAnalytics.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace shoptest {

class ShopScene : public uitest::UiTestScene {
protected:
    explicit ShopScene(double frameStep = 1.0 / 60) : uitest::UiTestScene(frameStep) { Prepare(); }
    ~ShopScene() override {
        for (int i = 0; i < 8; ++i)
            server.Release();
    }

    // The game process ends and starts again over the same data folder.
    void NewProcess() {
        const int64_t wall = rt().wallClock().NowUnixMs();
        Restart();
        rt().virtualWallClock()->Set(wall);
        Prepare();
    }
    void WallAdvance(double s) { rt().virtualWallClock()->Advance(static_cast<int64_t>(s * 1000)); }

    game::PlayerData& me() { return game::PlayerData::Instance(); }
    game::OnlineConf& conf() { return *game::ConfigMgr::Instance().onlineConf; }
    host::SandboxPurchaseDialog* sandbox() const { return desktop ? desktop->purchaseDialog() : nullptr; }

    template <class W>
    W* Window() const {
        for (auto* w : root->gameObject()->GetComponentsInChildren<W>(true))
            if (!w->IsDestroyPending() && !w->gameObject()->IsDestroyPending()) return w;
        return nullptr;
    }
    // A text drawn now anywhere on screen (a toast, a tip, a panel's line).
    bool Shows(const std::string& text) const {
        for (auto* t : root->gameObject()->GetComponentsInChildren<engine::Text>())
            if (t->gameObject()->activeInHierarchy() && t->text().find(text) != std::string::npos) return true;
        return false;
    }
    static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    bool TapButton(const engine::Component* button) {
        return button && testsupport::Tap(button->gameObject()) && (rt().RunFrames(2), true);
    }
    // The steps of one analytics event, in order.
    std::vector<std::string> Steps(const std::string& event) const {
        std::vector<std::string> out;
        for (auto& r : events->records)
            if (r["event"] == event) out.push_back(r["properties"].value("step", std::string()));
        return out;
    }

    testsupport::FakeGameServer server;
    host::DesktopHost* desktop = nullptr;
    std::shared_ptr<host::RecordingSink> events = std::make_shared<host::RecordingSink>();
    std::vector<std::string> videos;
    std::vector<bool> videoAnswers; // the next rewarded videos' outcomes; watched when none is left
    std::vector<game::ItemReceiveData> rewards;
    std::vector<std::pair<std::string, bool>> purchaseEvents;

private:
    void Prepare() {
        auto owned = std::make_unique<host::DesktopHost>();
        desktop = owned.get();
        game::NativeInterface::SetHost(std::move(owned));
        game::NativeInterface::Startkup();
        game::InitMark::Instance().isNativeApp = true;
        game::InitMark::Instance().hasNetwork = true;
        game::TrackUtil::EventSdk().SetSink(events);
        game::InstallAccountRoutes();
        game::InstallShop();
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        server.SetServerTime(game::TimeUtil::ServerTime());
        auto& mgr = game::ConfigMgr::Instance();
        mgr.onlineConf = std::make_unique<game::OnlineConf>();
        *mgr.onlineConf->iap = game::ShopShowcase::SampleShop();
        server.SetGoods({{"vip_life", {{"life", true}}},
                         {"vip_month", {{"vipDays", 30}}},
                         {"pack_scholar", {{"energy", 30}, {"tipCnt", 10}}},
                         {"pack_energy", {{"energy", 20}}}});
        auto& player = game::PlayerData::Instance();
        player.Init();
        player.uid = 4242;
        player.level = 24;
        player.energy = 5;
        server.SetUser({{"uid", 4242}, {"level", 24}, {"energy", 5}, {"tipCnt", 3}});
        game::GameGlobal::Instance().EventManager().OnPurchaseResult.AddListener(
            [this](std::string goods, bool ok) { purchaseEvents.emplace_back(goods, ok); });
        game::UiHooks::Instance().playRewardVideo.Substitute(
            [this](std::string type, engine::Vector3, bool) -> engine::Task<bool> {
                videos.push_back(type);
                bool watched = true;
                if (!videoAnswers.empty()) {
                    watched = videoAnswers.front();
                    videoAnswers.erase(videoAnswers.begin());
                }
                co_await engine::WaitSeconds(3);
                co_return watched;
            });
        game::RuleHooks::Instance().showRewards.Substitute(
            [this](std::vector<game::ItemReceiveData> items, engine::Vector3) -> engine::Task<void> {
                rewards.insert(rewards.end(), items.begin(), items.end());
                co_return;
            });
    }
};

} // namespace shoptest
