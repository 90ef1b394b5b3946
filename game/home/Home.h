#pragma once
// The home screen: rank title and figure, house over a background skin chosen by the house, the
// retinue strip, the energy bar, the start button, one upgrade button or the hint line, and the
// buttons of every other mode. One long-lived window: hidden while a level or the marriage draw
// is on screen and shown again through Show, never destroyed.
//
// A refresh redraws the screen from the player record; a show's refresh also runs the one alert
// step of that show: the pending server gifts, and only when there were none the notice board or
// the rating step. Refreshes raised by events (a retainer granted by a gift popup, a resync) redraw
// only, so no alert opens over the gift popups.

#include "game/home/HomeData.h"
#include "game/home/HomeState.h"
#include "game/ui/window/Window.h"
#include "game/ui/window/WindowFile.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "game/core/GameEvents.h"

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
} // namespace engine

namespace game {

struct ConfLvl;
class EnergyBar;
class HomeBG;
class HomeStartBtn;
class HomeWifeStrip;

class Home : public Window<std::optional<HomeData>> {
public:
    static constexpr std::string_view UIPATH = "Home/Home";

    static constexpr const char* HeroPathPrefix = "Assets/Res/UI/Home/Heroes/hero_";
    static constexpr const char* FigureEffectPath = "Assets/Res/UI/Home/upgrade.prefab";
    static constexpr const char* RoleUpEffectPath = "Assets/Res/UI/Home/roleUpEffect.prefab";
    static constexpr const char* HouseUpEffectPath = "Assets/Res/UI/Home/houseUpEffect.prefab";
    static constexpr const char* HousePathPrefix = "Assets/Res/Textures/Houses/house_";
    static constexpr const char* ChickenPath = "Assets/Res/UI/Home/Others/chicken.prefab";
    static constexpr const char* FishPath = "Assets/Res/UI/Home/Others/fish.prefab";
    static constexpr const char* SkinPathPrefix = "Assets/Res/UI/Home/HomeBG/HomeBG";
    static constexpr const char* FestivalBtnPath = "groupBtnRight/btnFestival";
    static constexpr const char* WifeScrollPath = "WifeScroll";

    engine::Handle<engine::Text> idLabel;
    engine::Handle<engine::Image> houseImg;
    engine::Handle<engine::SkeletonAnimation> desAnim;
    std::string lastLoadDesAnimStr;
    engine::Handle<engine::Button> roleUpBtn, wifeUpBtn, houseUpBtn;
    engine::Handle<engine::Button> judegeBtn;
    engine::Handle<HomeStartBtn> startBtn;
    engine::Handle<engine::GameObject> btnShop;
    engine::Handle<engine::Button> optionBtn, rankBtn, collectBtn, dailyChallengeBtn;
    // Taps on the rank title and on the house open their ladders; the book button the handbook.
    engine::Handle<engine::Button> roleBtn, houseBtn, wifeLayerBtn;
    engine::Handle<engine::Text> tipLabel;
    engine::Handle<engine::Text> roleLabel;
    engine::Handle<engine::Image> roleLabelBg;
    engine::Handle<engine::GameObject> roleBase;
    engine::Handle<engine::GameObject> roleAnim;
    engine::Handle<EnergyBar> energyBar;
    HomeState state = HomeState::Invalid;
    engine::Handle<HomeBG> CurrentBG;
    int skinIdx = INT_MIN;
    engine::Handle<engine::CanvasGroup> cg;

    // The live screen, none before the first show.
    static Home* instance();
    // Shows the screen (made the first time); done when its show step has ended.
    static engine::Task<void> Show(bool needFade, std::optional<int> wifeIdx = std::nullopt);
    // Lets the lower libraries reach the screen (UiHooks::showHome, homeEnergyBar).
    static void InstallUiHooks();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    bool IsShowGrayBG() const override { return false; }
    // None (opened by its path) counts as a plain show without fade.
    engine::Task<void> OnShow(std::optional<HomeData> shown) override;
    void ShowWithoutAlpha(std::optional<int> wifeIdx);

    // Redraws the screen; with `alerts` (a show's refresh) also starts the alert step unless one
    // is still under way. Does nothing while the screen is hidden or already refreshing.
    void RefreshAll(bool alerts = false);
    // Which buttons the player's progress shows.
    void UpdateBtnsByProgress();
    void UpdateBtnState();
    void SetState(HomeState newState);
    void RefreshTipLabel();
    // The hint for the next row with a gain (none: hidden), for a player on `level`.
    static std::optional<std::string> TipText(const ConfLvl* next, int level, int roleLvl, int houseLvl,
                                              int marryCnt);
    // The background skin of a house level.
    static int SkinOf(int houseLvl);
    // Whether a refresh's alert step (gift check, notice board, rating) is under way.
    bool alertRunning() const { return alertRunning_; }

    // ---- rank and house ----
    void RefresRole();
    void RefreshRoleLabel();
    void RefresRoleAnim();
    engine::Task<void> UpdateRoleAnim();
    engine::Task<void> RefreshHouseImg();
    engine::Task<void> LoadDesAnimation();
    engine::Task<void> UpdateBG();
    engine::Task<void> PlayHouseUpgradeAnim();
    void OnChangeRole();
    void OnChangeHouse();

    // ---- buttons ----
    engine::Task<void> OnClickStartBtn();
    engine::Task<void> OnClickRoleUpBtn();
    void OnClickHouseUpBtn();
    engine::Task<void> OnClickWifeUpBtn();
    engine::Task<void> OnClickRole();
    engine::Task<void> OnClickHouse();
    engine::Task<void> OnClickShowWifeLayer();
    engine::Task<void> OnClickSettingBtn();
    engine::Task<void> OnClickDailyChallengeBtn();
    engine::Task<void> OnClickCollectBtn();
    engine::Task<void> OnClickRankBtn();
    engine::Task<void> OnClickJudgetn();
    engine::Task<void> OnClickFestival();
    engine::Task<void> OnBtnShopClick();

    // The retinue strip under "WifeScroll", none while it is not there (logged once).
    HomeWifeStrip* WifeStrip();

private:
    void Bind(const engine::Handle<engine::Button>& button, std::function<void()> fn);
    void RefreshRedDots();
    engine::Task<void> RunAlertStep();
    bool CheckOpenEnergyNotice();
    // Opens a declared window with touch blocked until its show has ended, even when it fails.
    template <DeclaredWindow W>
    static engine::Task<void> OpenBlocked();

    bool refreshing_ = false;
    bool alertRunning_ = false;
    bool stripMissingLogged_ = false;
    engine::Handle<engine::GameObject> desObject_; // the decoration desAnim plays on
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
