#pragma once
// The home screen's parts on a phone-sized UI scene over the project's window files and tables and
// the game's hooks,
// with the fake game server on loopback (the player starts off line), the home screen's return
// recorded, and an energy bar standing in for the home screen's.

#include "tests/game/ui/UiTestScene.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/assets/PrefabAsset.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/home/HomeParts.h"
#include "game/home/marry/HomeReturn.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/ui/widgets/EnergyBar.h"
#include "game/ui/window/UiHooks.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

#include <optional>
#include <string>
#include <vector>

namespace homeparts {

struct HomeShown {
    bool needFade = false;
    std::optional<int> wifeIndex;
};

class HomePartsScene : public uitest::UiTestScene {
protected:
    HomePartsScene() {
        EXPECT_TRUE(testsupport::BootStages(kGameBootHooks));
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::InitMark::Instance().hasNetwork = false;
        auto init = game::ConfigMgr::Instance().Init();
        rt().RunUntil([&] { return init.IsCompleted(); }, 600);
        auto& me = game::PlayerData::Instance();
        me.Init();
        me.level = 200;
        game::HomeReturn::Instance().show = [this](bool fade, std::optional<int> index) {
            homeShown.push_back({fade, index});
            return engine::CompletedTask();
        };
        game::UiHooks::Instance().homeEnergyBar.Substitute([this] { return energyBar.Get(); });
        // Each energy icon that lands announces one point to the displays.
        game::GameGlobal::Instance().EventManager().OnEnergyChanged.AddListener([this](int add) {
            if (add == 1) ++iconsLanded;
        });
    }
    ~HomePartsScene() override {
        for (int i = 0; i < 8; ++i)
            server.Release();
    }

    game::PlayerData& me() { return game::PlayerData::Instance(); }
    void Online() { game::InitMark::Instance().hasNetwork = true; }
    void Seconds(double s) { rt().RunFrames(static_cast<int>(s * 60 + 0.5)); }

    // An energy bar at the top left of the window layer, where the home screen has its own.
    engine::GameObject* MakeEnergyBar() {
        auto prefab = game::AssetsManager::Load<engine::PrefabAsset>("Assets/Res/UI/Common/EnergyBar.prefab");
        if (!prefab) return nullptr;
        engine::GameObject* bar = engine::Instantiate(*prefab, gameUI());
        auto* r = bar->transform();
        r->anchorMin = r->anchorMax = {0, 1};
        r->pivot = {0, 1};
        r->anchoredPosition = {30, -120};
        energyBar = engine::Handle<engine::GameObject>(bar);
        return bar;
    }
    // The energy icons flying now (they live under the window layer).
    int FlyingIcons() const {
        int n = 0;
        for (const auto& child : gameUI()->children())
            if (child->name().rfind("PowerIcon", 0) == 0 && !child->IsDestroyPending()) ++n;
        return n;
    }

    testsupport::FakeGameServer server;
    std::vector<HomeShown> homeShown;
    int iconsLanded = 0;
    engine::Handle<engine::GameObject> energyBar;
};

} // namespace homeparts
