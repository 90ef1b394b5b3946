/*
 * Stages an energy reward on the window it sits on. Start hands its object to a task that rewrites
 * the player's energy, loads two prefabs one after the other and places the bar and a reward icon
 * under the host. A callback two frames later grants the energy, raises the toast and starts the
 * flight between the two.
 */
#include "game/ui/dialogs/EnergyShowcase.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/ui/Image.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/GameUtil.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/widgets/EnergyBar.h"

namespace game {

namespace {

// The host is held by handle because its window can be destroyed while the prefabs load.
engine::Task<void> Play(engine::Handle<engine::GameObject> host) {
    auto& me = PlayerData::Instance();
    me.energy = 3;
    // Puts the next point 75 s ahead: with a period of 300 s the last one lies 225 s back, and 300
    // - 225 = 75.
    me.lastUEnergyT = TimeUtil::ServerTime() - (me.GetEnergyRecoverT() - 75);
    auto loadBar = AssetsManager::LoadAsync<engine::PrefabAsset>("Assets/Res/UI/Common/EnergyBar.prefab");
    auto barPrefab = co_await loadBar;
    auto loadIcon = AssetsManager::LoadAsync<engine::PrefabAsset>(CommonUtils::PowerIconPath);
    auto iconPrefab = co_await loadIcon;
    // Checked only after both loads, since the host can vanish during either wait.
    if (!host || !barPrefab || !iconPrefab) co_return;
    engine::GameObject* bar = engine::Instantiate(*barPrefab, host.Get());
    auto* barRect = bar->transform();
    // Anchors and pivot all sit at the top left corner, so the position below means 30 to the
    // right and 120 down from it.
    barRect->anchorMin = barRect->anchorMax = {0, 1};
    barRect->pivot = {0, 1};
    barRect->anchoredPosition = {30, -120};
    engine::GameObject* reward = engine::Instantiate(*iconPrefab, host.Get());
    reward->transform()->anchoredPosition = {0, -180};
    reward->transform()->localScale = {1.6f, 1.6f, 1};
    engine::Handle<engine::RectTransform> from(reward->transform());
    engine::Handle<EnergyBar> energyBar(bar->GetComponent<EnergyBar>());
    // Grant after the bar's first frame, so it counts up with the icons.
    GameUtil::RunNextFrame(2, [from, energyBar] {
        // If either end of the flight is gone by now, the grant and the toast are skipped as well.
        if (!from || !energyBar || !energyBar->iconImg) return;
        PlayerData::Instance().AddEnergy(3, false);
        CommonUtils::ShowToast("获得体力 ×3", 2000);
        CommonUtils::PlayGetEnergyAnim(3, from.Get(), energyBar->iconImg->gameObject()->transform()).Forget();
    });
}

} // namespace

void EnergyShowcase::Start() {
    Play(engine::Handle<engine::GameObject>(gameObject())).Forget();
}

} // namespace game
