#include "game/puzzle/guide/PlayGuideMonitor.h"

#include "game/puzzle/guide/Windows.h"

#include "engine/Log.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobal.h"
#include "game/data/player/LocalSetting.h"
#include "game/data/player/PlayerData.h"
#include "game/puzzle/TileActor.h"
#include "game/ui/window/UIManager.h"

#include <exception>

namespace game {

namespace {

// Opens a guide window; a guide that cannot open is logged and the game goes on without it.
template <class G>
G* OpenGuide() {
    try {
        engine::GameObject* window = UIManager::ShowSync<G>();
        return window ? window->GetComponent<G>() : nullptr;
    } catch (const std::exception& e) {
        engine::LogError(std::string("guide window ") + std::string(G::UIPATH) + " did not open: " + e.what());
        return nullptr;
    }
}

} // namespace

bool PlayGuideMonitor::Armed(Guide guide) const {
    switch (guide) {
    case Guide::Play: return play_.active();
    case Guide::FinishToHome: return finishToHome_.active();
    case Guide::PlayError: return playError_.active();
    case Guide::RoleUp: return roleUp_.active();
    case Guide::PlayIdle: return playIdle_.active();
    case Guide::IdiomDetail: return idiomDetail_.active();
    }
    return false;
}

void PlayGuideMonitor::Arm() {
    const auto& player = PlayerData::Instance();
    const auto& settings = LocalSetting::Instance();
    // The order of subscription is the order of the handlers on one event.
    if (player.level == 1) {
        play_ = ge->OnInGameShowing.Subscribe(nullptr, [this](InGame* w) { Play(w); });
        finishToHome_ = ge->OnFinishShowing.Subscribe(nullptr, [this](FinishLayer* w) { FinishToHome(w); });
    }
    if (!settings.wrongTileGuideDone())
        playError_ = ge->OnWrongTile.Subscribe(nullptr, [this](TileActor* t) { PlayError(t); });
    if (player.roleLvl == 1 && player.level <= 2)
        roleUp_ = ge->OnHomeShowing.Subscribe(nullptr, [this](Home* h) { RoleUp(h); });
    if (!settings.idleGuideDone())
        playIdle_ = ge->OnInGameShowing.Subscribe(nullptr, [this](InGame* w) { PlayIdle(w); });
    if (player.level <= 3)
        idiomDetail_ = ge->OnFinishShowing.Subscribe(nullptr, [this](FinishLayer* w) { IdiomDetail(w); });
}

void PlayGuideMonitor::Play(InGame*) {
    play_.Reset();
    OpenGuide<GuidePlay>();
}

void PlayGuideMonitor::FinishToHome(FinishLayer*) {
    if (PlayerData::Instance().level != 2) return;
    finishToHome_.Reset();
    OpenGuide<GuideFinishToHome>();
}

void PlayGuideMonitor::PlayError(TileActor* tile) {
    playError_.Reset();
    if (auto* guide = OpenGuide<GuidePlayError>()) guide->tile = tile;
}

void PlayGuideMonitor::RoleUp(Home*) {
    const auto& player = PlayerData::Instance();
    if (player.roleLvl != 1 || player.level != 2) return;
    roleUp_.Reset();
    OpenGuide<GuideRoleUp>();
}

void PlayGuideMonitor::PlayIdle(InGame*) {
    if (PlayerData::Instance().level < 2) return;
    playIdle_.Reset();
    if (!LocalSetting::Instance().idleGuideDone()) OpenGuide<GuidePlayIdle>();
}

void PlayGuideMonitor::IdiomDetail(FinishLayer*) {
    if (PlayerData::Instance().level != 3) return;
    idiomDetail_.Reset();
    OpenGuide<GuideIdiomDetail>();
}

} // namespace game
