/*
 * Runs the home screen: it wires buttons and events, redraws from the player record, and then
 * offers the alerts due at that moment. Awake registers the live instance and the subscriptions;
 * OnShow refreshes, with a fade if asked, and announces the screen. RefreshAll is the centre,
 * called on showing and on server or user data events, and guarded by a flag against running
 * inside itself. The alert step it may start is a separate task with its own flag, since it waits
 * for other panels. Handles are tested again after waits because the screen may be gone by then.
 */
#include "game/home/Home.h"
#include "game/core/GameDefines.h"

#include "game/home/HomeBG.h"
#include "game/home/HomeModes.h"
#include "game/home/HomeStartBtn.h"
#include "game/home/HomeWifeStrip.h"
#include "game/home/wife/HomeWifeScroll.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/stories/ChipData.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/LocalSetting.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/puzzle/WordMenuPannel.h"
#include "game/ui/widgets/EnergyBar.h"
#include "game/ui/dialogs/EvaluationGameLayer.h"
#include "game/ui/screen/LogicScreen.h"
#include "game/ui/dialogs/OpenEnergyNoticeLayer.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

namespace game {

namespace {

struct HomeInstance {
    // A handle rather than a raw pointer, so that instance() gives null once the screen is
    // destroyed.
    engine::Handle<Home> live;
};

HomeInstance& Live() {
    return engine::Runtime::Current().Singleton<HomeInstance>();
}

void SetActive(engine::GameObject* go, bool on) {
    // A missing object is skipped, and one already in the wanted state is not touched, so repeated
    // refreshes do not switch it again.
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
    SetActive(h.Get(), on);
}

template <class T>
void SetActive(const engine::Handle<T>& h, bool on) {
    if (h) SetActive(h->gameObject(), on);
}

// Clears a flag on every way out of a scope, a failure included.
struct FlagScope {
    engine::Handle<Home> owner;
    bool* flag;
    ~FlagScope() {
        // The flag lives inside the Home. If the screen was destroyed during a wait, writing
        // through the pointer would touch freed memory, so the owner is tested first.
        if (owner) *flag = false;
    }
};

} // namespace

Home* Home::instance() {
    return Live().live.Get();
}

engine::Task<void> Home::Show(bool needFade, std::optional<int> wifeIdx) {
    auto shown = UIManager::Show<Home>(Live().live, HomeData{needFade, wifeIdx});
    co_await shown;
}

// Lets other code reach this screen through UiHooks. The handlers capture nothing and look up
// instance() at each call, so they stay valid when the screen is replaced and give null when there
// is none.
void Home::InstallUiHooks() {
    auto& hooks = UiHooks::Instance();
    hooks.showHome.Install(
        [](bool needFade, std::optional<int> wifeIndex) { return Show(needFade, wifeIndex); });
    hooks.homeEnergyBar.Install([]() -> engine::GameObject* {
        Home* home = instance();
        return home && home->energyBar ? home->energyBar->gameObject() : nullptr;
    });
    // The settings panel's idiom book row.
    hooks.openIdiomBook.Install([]() -> engine::Task<void> {
        auto open = WordMenuPannel::Show();
        co_await open;
    });
    hooks.homeCollectButton.Install([]() -> engine::GameObject* {
        Home* home = instance();
        return home && home->collectBtn ? home->collectBtn->gameObject() : nullptr;
    });
}

void Home::Fields(engine::FieldVisitor& v) {
    v.Field("idLabel", idLabel);
    v.Field("houseImg", houseImg);
    v.Field("roleUpBtn", roleUpBtn);
    v.Field("wifeUpBtn", wifeUpBtn);
    v.Field("houseUpBtn", houseUpBtn);
    v.Field("judegeBtn", judegeBtn);
    v.Field("startBtn", startBtn);
    v.Field("btnShop", btnShop);
    v.Field("optionBtn", optionBtn);
    v.Field("rankBtn", rankBtn);
    v.Field("collectBtn", collectBtn);
    v.Field("dailyChallengeBtn", dailyChallengeBtn);
    v.Field("roleBtn", roleBtn);
    v.Field("houseBtn", houseBtn);
    v.Field("wifeLayerBtn", wifeLayerBtn);
    v.Field("tipLabel", tipLabel);
    v.Field("roleLabel", roleLabel);
    v.Field("roleLabelBg", roleLabelBg);
    v.Field("roleBase", roleBase);
    v.Field("energyBar", energyBar);
    v.Field("cg", cg);
}

void Home::Bind(const engine::Handle<engine::Button>& button, std::function<void()> fn) {
    // A button missing from the layout is skipped, so the calls in Awake need no checks of their
    // own. The subscription is kept in subscriptions_ alongside those of the events.
    if (button) subscriptions_.push_back(button->onClick.Subscribe(this, std::move(fn)));
}

void Home::Awake() {
    // Registered first, so code reached from the rest of Awake already finds this screen through
    // instance().
    Live().live = this;
    if (!cg) cg = gameObject()->GetComponent<engine::CanvasGroup>();
    if (auto* node = gameObject()->FindChild(WifeScrollPath)) HomeWifeScroll::AttachTo(node);
    ChipData::Instance().SyncChipInfo().Forget();
    auto& events = GameGlobal::Instance().EventManager();
    subscriptions_.push_back(events.Subscribe(this, GameDefines::EventNames::WX_LOGIN, [](const GameEventPayload&) {
        engine::LogInfo("wx_login refresh ui");
    }));
    subscriptions_.push_back(events.OnResyncFromServer.Subscribe(this, [this] { RefreshAll(); }));
    subscriptions_.push_back(events.OnUserDataChange.Subscribe(this, [this] { RefreshAll(); }));

    // startBtn is a component of its own type, so the clickable Button is taken from its object.
    // Without it an empty handle is passed, which Bind ignores.
    Bind(startBtn ? engine::Handle<engine::Button>(startBtn->gameObject()->GetComponent<engine::Button>())
                  : engine::Handle<engine::Button>(),
         [this] { OnClickStartBtn().Forget(); });
    Bind(roleUpBtn, [this] { OnClickRoleUpBtn().Forget(); });
    Bind(houseUpBtn, [this] { OnClickHouseUpBtn(); });
    Bind(wifeUpBtn, [this] { OnClickWifeUpBtn().Forget(); });
    Bind(roleBtn, [this] { OnClickRole().Forget(); });
    Bind(houseBtn, [this] { OnClickHouse().Forget(); });
    Bind(wifeLayerBtn, [this] { OnClickShowWifeLayer().Forget(); });
    Bind(optionBtn, [this] { OnClickSettingBtn().Forget(); });
    Bind(dailyChallengeBtn, [this] { OnClickDailyChallengeBtn().Forget(); });
    Bind(collectBtn, [this] { OnClickCollectBtn().Forget(); });
    Bind(rankBtn, [this] { OnClickRankBtn().Forget(); });
    Bind(judegeBtn, [this] { OnClickJudgetn().Forget(); });
    // The festival button has no field; it is found by the same path that UpdateBtnsByProgress
    // uses to show or hide it.
    if (auto* festival = gameObject()->FindChild(FestivalBtnPath))
        Bind(engine::Handle<engine::Button>(festival->GetComponent<engine::Button>()),
             [this] { OnClickFestival().Forget(); });
    if (btnShop)
        Bind(engine::Handle<engine::Button>(btnShop->GetComponent<engine::Button>()),
             [this] { OnBtnShopClick().Forget(); });
}

engine::Task<void> Home::OnShow(std::optional<HomeData> shown) {
    engine::Handle<Home> self(this);
    const HomeData data = shown.value_or(HomeData{});
    if (!data.needFade || !cg) {
        ShowWithoutAlpha(data.wifeIndex);
        co_return;
    }
    // Made transparent before the refresh, so the content does not flash at full opacity before
    // the fade. The tween then brings alpha to 1 in half a second.
    cg->alpha = 0;
    ShowWithoutAlpha(data.wifeIndex);
    // The refresh and the showing event run other code, which may have destroyed the screen or its
    // canvas group.
    if (!self || !cg) co_return;
    auto fade = engine::Tweens::Fade(cg.Get(), 1, 0.5f);
    auto done = fade.WaitForCompletion();
    co_await done;
}

void Home::ShowWithoutAlpha(std::optional<int> wifeIdx) {
    // The refresh comes first, so the strip has its current data before it is asked to present the
    // new wife.
    RefreshAll(true);
    if (wifeIdx) {
        if (auto* strip = WifeStrip()) strip->ShowNewWife(*wifeIdx);
    }
    SoundEffectManager::Instance().PlaySoundEffect_Loop("bg_main", 1);
    // Raised last, so listeners meet a screen that has been refreshed.
    GameGlobal::Instance().EventManager().OnHomeShowing.Invoke(this);
}

HomeWifeStrip* Home::WifeStrip() {
    auto* node = gameObject()->FindChild(WifeScrollPath);
    // The true argument includes inactive children, so a hidden strip is found too. The result may
    // be null, and callers skip the strip then.
    auto* strip = node ? node->GetComponentInChildren<HomeWifeStrip>(true) : nullptr;
    if (!strip && !stripMissingLogged_) {
        // The strip is looked up at every refresh; the flag limits the warning to one per screen.
        stripMissingLogged_ = true;
        engine::LogWarning("Home: no retinue strip under \"WifeScroll\" yet");
    }
    return strip;
}

void Home::RefreshAll(bool alerts) {
    // A hidden screen does no work; OnShow refreshes it when it is shown again.
    if (!gameObject()->activeSelf()) return;
    // A step may raise an event that asks for a refresh; the running one already covers it.
    if (refreshing_) return;
    refreshing_ = true;
    // Resets the flag even if a step throws; otherwise one failure would block all later refreshes
    // of this screen.
    FlagScope scope{engine::Handle<Home>(this), &refreshing_};
    UpdateBtnsByProgress();
    // Started without waiting, like the house image below, so either may still be loading when
    // this method returns.
    UpdateBG().Forget();
    RefresRole();
    RefreshHouseImg().Forget();
    if (auto* strip = WifeStrip()) strip->UpdateInfo();
    UpdateBtnState();
    RefreshTipLabel();
    SetActive(btnShop, ConfigMgr::Instance().GetOnlineConf() && ConfigMgr::Instance().GetOnlineConf()->isShopOpen());
    if (houseImg) {
        // Scales the house against a width of 640: a logical width of 960 gives 1.5 on each axis.
        float s = static_cast<float>(LogicScreen::width()) / 640.f;
        houseImg->transform()->localScale = {s, s, s};
    }
    RefreshRedDots();
    // The alert step outlasts this method, so it has its own flag: a refresh during its waits does
    // not start a second one.
    if (alerts && !alertRunning_) RunAlertStep().Forget();
}

void Home::UpdateBtnsByProgress() {
    auto& player = PlayerData::Instance();
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    // Each button has its own threshold. At level 5 and role level 1, options and judge show, and
    // the festival does if a game is configured; rank, collection and daily challenge stay hidden.
    // The last two need level 7, and the challenge must also be open. Without an online
    // configuration the festival button is hidden.
    SetActive(rankBtn, player.roleLvl > 1);
    SetActive(optionBtn, player.level > 2);
    SetActive(collectBtn, player.level > 6);
    SetActive(dailyChallengeBtn, player.level >= 7 && HomeModes::Instance().challengeIsOpen());
    SetActive(judegeBtn, player.level > 2);
    SetActive(gameObject()->FindChild(FestivalBtnPath), player.level >= 5 && conf && conf->poemGame.gameID > 0);
}

void Home::RefreshRedDots() {
    auto& player = PlayerData::Instance();
    auto& dots = RedDotMgr::Instance();
    auto& modes = HomeModes::Instance();
    auto& settings = LocalSetting::Instance();
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    // This method only lights dots and leaves clearing to others. It uses Set with 1 rather than
    // Add, so repeated refreshes do not count upwards.
    if (player.level >= 5 && conf && conf->poemGame.timeLeft > 0 && player.poemGameLeft > 0)
        dots.Set(RedDotType::PoemGame, 1);
    // Read once, so both daily checks and the times they store refer to the same moment.
    const int64_t now = TimeUtil::ClientTime();
    if (modes.judgeIsInOpenTime() && player.level >= 11 && modes.judgeRemainChances() >= 1 &&
        !TimeUtil::IsSameDay(settings.lastJudgeNotifyTime(), now)) {
        dots.Set(RedDotType::NewJudge, 1);
        // Stored only when the dot is lit. A dot cleared later that day stays off at the next
        // refresh, while a day whose conditions are not yet met is tried again.
        settings.set_lastJudgeNotifyTime(now);
    }
    if (!TimeUtil::IsSameDay(settings.lastNotifyTime(), now) && modes.challengeIsOpenTime() &&
        !modes.challengeHasStarted()) {
        dots.Set(RedDotType::NewChallenge, 1);
        settings.set_lastNotifyTime(now);
    }
}

engine::Task<void> Home::RunAlertStep() {
    engine::Handle<Home> self(this);
    alertRunning_ = true;
    // Held across the waits below, so the flag is cleared on each early return and after a
    // failure, provided the screen still exists.
    FlagScope scope{self, &alertRunning_};
    auto gifts = PlayerData::Instance().CheckHasGift(false, {});
    const bool gifted = co_await gifts;
    // The gifts are queued on the reward popup: no other panel goes over them.
    if (gifted || !self) co_return;
    auto notice = HomeModes::Instance().showNotifyPanel();
    // The steps run in order of priority and each ends the chain when it showed something: gifts
    // first, then the notice panel, then the energy notice or rating request. This avoids stacking
    // panels.
    const bool noticed = co_await notice;
    if (noticed || !self) co_return;
    CheckOpenEnergyNotice();
}

bool Home::CheckOpenEnergyNotice() {
    const auto& player = PlayerData::Instance();
    if (player.level < 5) return false;
    // The energy notice takes precedence and is limited to iOS. When it opens, the rating request
    // is left for a later refresh.
    if (OpenEnergyNoticeLayer::NeedOpenEnergyNotice() && InitMark::Instance().platform == "iOS") {
        OpenEnergyNoticeLayer::Show().Forget();
        return true;
    }
    if (EvaluationGameLayer::NeedEvaluationGameLayer()) {
        UiHooks::Instance().presentRate();
        // Records that the rating was requested. The method still returns false here, since true
        // is kept for the energy notice.
        engine::PlayerPrefs::SetInt(EvaluationGameLayer::ShownKey, 1);
    }
    return false;
}

} // namespace game
