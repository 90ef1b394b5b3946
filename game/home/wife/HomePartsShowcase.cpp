/*
 * Puts the shared player data into a fixed state and drives the real windows through it, with
 * timed waits in place of a player's pauses and direct calls in place of taps. Start launches one
 * task, which makes sure the configs are there, writes the player's levels and then follows the
 * branch that `show` names. The branches write to the live singletons and restore nothing
 * afterwards.
 */
#include "game/home/wife/HomePartsShowcase.h"

#include "game/home/marry/MarryLayer.h"
#include "game/home/marry/HomeReturn.h"
#include "game/home/rewards/ItemReceiveLayer.h"
#include "game/home/wife/WifeCell.h"
#include "game/home/wife/WifeDisplayLayer.h"
#include "game/home/wife/WifeLayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/assets/PrefabAsset.h"
#include "game/app/assets/AssetsManager.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/widgets/EnergyBar.h"
#include "game/ui/window/UIManager.h"

namespace game {

void HomePartsShowcase::Fields(engine::FieldVisitor& v) {
    v.Field("show", show);
}

void HomePartsShowcase::Start() {
    Play().Forget();
}

engine::Task<void> HomePartsShowcase::Play() {
    // Lets the task notice, after a wait, that its own object has been destroyed.
    engine::Handle<engine::GameObject> host(gameObject());
    auto& configs = ConfigMgr::Instance();
    // The configs may already have been loaded by whoever started the scene; Init runs only when
    // they are absent.
    if (!configs.confWifeInfo.Value) {
        auto init = configs.Init();
        co_await init;
    }
    auto& me = PlayerData::Instance();
    me.level = 160;
    me.roleLvl = 3;
    if (show == "marry") {
        me.wives = {1, 3, 4};
        me.nextWife = 8;
        // Nothing to go back to here: the draw stays on screen.
        HomeReturn::Instance().show = [](bool, std::optional<int>) { return engine::CompletedTask(); };
        auto open = UIManager::Show<MarryLayer>();
        engine::GameObject* window = co_await open;
        // Gives the window time to settle before the tap on index 2 is played.
        co_await engine::WaitSeconds(0.8);
        if (window)
            if (auto* layer = window->GetComponent<MarryLayer>()) layer->OnClickGetMarry(2);
    } else if (show == "rewards") {
        auto load = AssetsManager::LoadAsync<engine::PrefabAsset>("Assets/Res/UI/Common/EnergyBar.prefab");
        auto barPrefab = co_await load;
        // The bar needs a living parent, and the load may have outlasted it.
        if (!host || !barPrefab) co_return;
        me.energy = 12;
        engine::GameObject* bar = engine::Instantiate(*barPrefab, host.Get());
        auto* r = bar->transform();
        // Anchor and pivot are both the top left corner, so the bar sits 30 to the right of it and
        // 120 below.
        r->anchorMin = r->anchorMax = {0, 1};
        r->pivot = {0, 1};
        r->anchoredPosition = {30, -120};
        std::vector<ItemReceiveData> items(3);
        items[0].node = ItemNode::ParseOneItem(ItemType::Energy, 10);
        items[0].needFly = true;
        // The energy flies to the bar made above, so the bar has to exist before the items are
        // built.
        items[0].transformTo = engine::Handle<engine::GameObject>(bar);
        items[1].node = ItemNode::ParseOneItem(ItemType::Tip, 5);
        items[1].showDouble = true;
        items[2].node = ItemNode::ParseOneItem(ItemType::Wife, 8);
        // Not awaited: the popup has to stay open while this task goes on to press its button a
        // second later.
        ItemReceiveLayer::Show(std::move(items)).Forget();
        co_await engine::WaitSeconds(1.0);
        if (auto* popup = ItemReceiveLayer::instance()) popup->OnBtnNormalClick();
    } else if (show == "handbook" || show == "handbook_detail") {
        // Repeated ids are the doubles: 3 is owned twice and 10 three times.
        me.wives = {1, 3, 3, 4, 8, 10, 10, 10, 15, 22};
        auto open = UIManager::Show<WifeLayer>(std::optional<int>(10));
        engine::GameObject* window = co_await open;
        if (show == "handbook" || !window) co_return;
        co_await engine::WaitSeconds(0.3);
        // The detail popup is built from a cell, so the list must be open first and hold one for
        // retainer 10.
        if (auto* layer = window->GetComponent<WifeLayer>())
            for (const auto& cell : layer->cells())
                if (cell && cell->thisID == 10) WifeDisplayLayer::Show(cell.Get()).Forget();
    } else {
        engine::LogError("HomePartsShowcase: nothing called \"" + show + "\"");
    }
}

} // namespace game
