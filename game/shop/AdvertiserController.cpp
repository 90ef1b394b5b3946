#include "game/shop/AdvertiserController.h"

#include "game/shop/FullVideoTipPanel.h"
#include "game/shop/ads/VideoManager.h"

#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/window/UIRoot.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <charconv>

namespace game {

namespace {

const OnlineConf& Conf() {
    static const OnlineConf defaults;
    const OnlineConf* c = ConfigMgr::Instance().GetOnlineConf();
    return c ? *c : defaults;
}

int64_t StoredTime(const char* key) {
    const std::string text = engine::PlayerPrefs::GetString(key, "0");
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

void StoreNow(const char* key) {
    engine::PlayerPrefs::SetString(key, std::to_string(TimeUtil::ServerTime()));
    engine::PlayerPrefs::Save();
}

engine::Task<void> OpenBox(BoxPanelData data) {
    auto open = BoxPanel::Show(std::move(data));
    co_await open;
}

} // namespace

AdvertiserController::AdvertiserController() {
    openers.showBox = OpenBox;
    openers.showPrompt = [] { FullVideoTipPanel::Show(); };
    openers.playFullVideo = [] { VideoManager::PlayFullVideo().Forget(); };
}

AdvertiserController* AdvertiserController::instance() {
    UIRoot* root = UIRoot::instance();
    return root ? root->gameObject()->GetComponent<AdvertiserController>() : nullptr;
}

void AdvertiserController::Start() {
    auto& events = GameGlobal::Instance().EventManager();
    subscriptions_.push_back(events.OnFinishOneLevel.Subscribe(this, [this] { OnFinishOnelevel().Forget(); }));
    subscriptions_.push_back(events.OnTipAdvertisementShowed.Subscribe(this, [this] { OnAdTipShowed(); }));
}

engine::Task<void> AdvertiserController::OnFinishOnelevel() {
    ++levelPass;
    if (!InitMark::Instance().hasNetwork) co_return;
    CountFullAd();
    auto energy = TryEnergyBox();
    if (co_await energy) co_return;
    auto tip = TryTipBox();
    if (co_await tip) co_return;
    TryFullAd();
}

void AdvertiserController::CountFullAd() {
    const PlayerData& me = PlayerData::Instance();
    if (me.energy <= 0) return;
    if (Conf().interstitialLevel >= me.level || me.IsVIP()) return;
    ++FullStep;
    engine::LogInfo("cur full ad step " + std::to_string(FullStep));
}

engine::Task<bool> AdvertiserController::TryEnergyBox() {
    engine::LogInfo("try show energy box");
    const bool offered = Conf().IsEnergyBoxOpen() && PlayerData::Instance().energy == 1 &&
                         !TimeUtil::IsSameDay(StoredTime(kLastEnergyBoxKey), TimeUtil::ServerTime());
    if (!offered) co_return false;
    engine::LogInfo("show energy box");
    BoxPanelData data(ItemType::Energy, 2, "DoubleEnergyReward");
    StoreNow(kLastEnergyBoxKey);
    TrackUtil::Track("box", {{"kind", "energy"}, {"step", "appear"}});
    auto open = openers.showBox(std::move(data));
    co_await open;
    co_return true;
}

engine::Task<bool> AdvertiserController::TryTipBox() {
    engine::LogInfo("try show tip box");
    const bool offered = Conf().IsTipBoxOpen() && levelPass >= kTipBoxLevels && PlayerData::Instance().tipCnt <= 0 &&
                         !adTipShowed && !TimeUtil::IsSameDay(StoredTime(kLastTipBoxKey), TimeUtil::ServerTime());
    if (!offered) co_return false;
    engine::LogInfo("show tip box");
    BoxPanelData data(ItemType::Tip, 1, "DoubleTipReward");
    TrackUtil::Track("box", {{"kind", "tip"}, {"step", "appear"}});
    StoreNow(kLastTipBoxKey);
    auto open = openers.showBox(std::move(data));
    co_await open;
    co_return true;
}

bool AdvertiserController::TryFullAd() {
    const int step = Conf().GetFullAdvertisementStep();
    engine::LogInfo("full ad stey: " + std::to_string(FullStep) + " :" + std::to_string(step));
    if (FullStep < step) return false;
    if (Conf().isVIPOpen()) openers.showPrompt();
    else openers.playFullVideo();
    FullStep = 0;
    engine::LogInfo("full ad show!");
    return true;
}

} // namespace game
