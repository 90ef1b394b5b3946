// The home screen's buttons: the start of the current level and the windows of the other modes,
// opened by their declarations (a mode whose window is not there yet fails its opening, which is
// logged), the judge court through the slot its mode installs.

#include "game/home/Home.h"

#include "game/home/stories/IdiomCollLayer.h"
#include "game/home/HomeModes.h"
#include "game/home/HomeStartBtn.h"
#include "game/home/Windows.h"
#include "game/shop/ShopPanel.h"
#include "game/home/marry/MarryLayer.h"
#include "game/home/wife/WifeLayer.h"
#include "game/home/HomeWifeStrip.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameUtil.h"
#include "game/data/player/PlayerData.h"
#include "game/puzzle/InGame.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/window/DisableTouch.h"
#include "game/ui/widgets/EnergyBar.h"
#include "game/ui/settings/OptionLayer.h"
#include "game/ui/window/UIManager.h"

namespace game {

template <DeclaredWindow W>
engine::Task<void> Home::OpenBlocked() {
    DisableTouch block; // released on every way out, a failed opening too
    auto open = UIManager::Show<W>();
    co_await open;
}

engine::Task<void> Home::OnClickStartBtn() {
    engine::Handle<Home> self(this);
    DisableTouch block;
    auto& player = PlayerData::Instance();
    if (!player.isUnlocked()) {
        if (!player.UnlockLvl()) co_return; // the record opened its dialog; the screen stays
        if (energyBar && energyBar->iconImg && startBtn && startBtn->energyImage) {
            auto fly = CommonUtils::PlayUseEnergyAnim(gameObject(), energyBar->iconImg->transform(),
                                                      startBtn->energyImage->transform());
            co_await fly;
            if (!self) co_return;
        }
    }
    auto shown = InGame::Show();
    co_await shown;
    if (self) gameObject()->SetActive(false);
}

engine::Task<void> Home::OnClickWifeUpBtn() {
    engine::Handle<Home> self(this);
    engine::LogInfo("OnClickWifeUpBtn");
    auto open = UIManager::Show<MarryLayer>();
    co_await open;
    if (!self) co_return;
    gameObject()->SetActive(false);
    // Not one of the screen's own routines: those stop while it is hidden.
    GameUtil::RunDelay(2, [self] {
        if (self) self->UpdateBtnState();
    });
}

engine::Task<void> Home::OnClickRole() {
    engine::LogInfo("OnClickRole");
    auto open = OpenBlocked<HeroPanel>();
    co_await open;
}

engine::Task<void> Home::OnClickHouse() {
    auto open = OpenBlocked<HousePanel>();
    co_await open;
}

engine::Task<void> Home::OnClickShowWifeLayer() {
    if (auto* strip = WifeStrip()) strip->SetLastOne(false);
    auto open = UIManager::Show<WifeLayer>();
    co_await open;
}

engine::Task<void> Home::OnClickSettingBtn() {
    engine::LogInfo("OnClickSettingBtn");
    auto open = OptionLayer::Show();
    co_await open;
}

engine::Task<void> Home::OnClickDailyChallengeBtn() {
    engine::LogInfo("OnClickDailyChallengeBtn");
    auto open = HomeModes::Instance().showChallenge();
    co_await open;
}

engine::Task<void> Home::OnClickCollectBtn() {
    engine::Handle<Home> self(this);
    engine::LogInfo("OnClickCollectBtn");
    TrackUtil::Track("click", Json{{"item", "collect_btn"}});
    auto open = UIManager::Show<IdiomCollLayer>();
    co_await open;
    if (self) GameUtil::RunDelay(this, 2, [this] { UpdateBtnState(); });
}

engine::Task<void> Home::OnClickRankBtn() {
    engine::LogInfo("OnClickRankBtn");
    TrackUtil::Track("click", Json{{"item", "rank_btn"}});
    if (CommonUtils::CheckNoNetwork(true)) co_return;
    auto open = HomeModes::Instance().showRank();
    co_await open;
}

engine::Task<void> Home::OnClickJudgetn() {
    engine::LogInfo("OnClickJudgetn");
    DisableTouch block;
    auto open = HomeModes::Instance().showJudge();
    co_await open;
}

engine::Task<void> Home::OnClickFestival() {
    engine::LogInfo("OnClickFestival");
    DisableTouch block;
    auto open = HomeModes::Instance().showFestival();
    co_await open;
}

engine::Task<void> Home::OnBtnShopClick() {
    auto open = OpenBlocked<ShopPanel>();
    co_await open;
}

} // namespace game
