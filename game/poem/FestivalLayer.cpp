#include "game/poem/FestivalLayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/config/OnlineConf.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/home/Home.h"
#include "game/poem/FestivalBGView.h"
#include "game/poem/FestivalRankPanel.h"
#include "game/poem/PoemAniController.h"
#include "game/poem/PoemController.h"
#include "game/poem/PoemLayer.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/dialogs/Windows.h"
#include "game/ui/widgets/EnergyBar.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIRoot.h"
#include "game/ui/window/UiAssets.h"

#include <string>

namespace game {

namespace {

// The festival's scene sits a screen above the home screen; the window slides down over it.
constexpr float kStageRise = 1280;
const engine::Vector3 kToastAt{0, 1280, 0};

engine::GameObject* Child(const engine::Handle<engine::GameObject>& of, const char* path) {
    return of ? of->FindChild(path) : nullptr;
}

void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

engine::Task<void> Await(engine::TweenRef tween) {
    auto done = tween.WaitForCompletion();
    co_await done;
}

engine::Task<void> Wait(double ms) {
    auto wait = engine::Delay(ms);
    co_await wait;
}

} // namespace

engine::Task<engine::GameObject*> FestivalLayer::Show() {
    return UIManager::Show<FestivalLayer>();
}

FestivalLayer* FestivalLayer::instance() {
    UIRoot* root = UIRoot::instance();
    if (!root || !root->gameUI) return nullptr;
    return root->gameUI->gameObject()->GetComponentInChildren<FestivalLayer>();
}

void FestivalLayer::Fields(engine::FieldVisitor& v) {
    v.Field("roleBase", roleBase);
    v.Field("BgView", BgView);
    v.Field("StartView", StartView);
    v.Field("FestivalRank", FestivalRank);
    v.Field("homeBtn", homeBtn);
    v.Field("returnBtn", returnBtn);
    v.Field("score", score);
    v.Field("ResultView", ResultView);
    v.Field("stateImg", stateImg);
    v.Field("labelLeftTimes", labelLeftTimes);
    v.Field("poemLayer", poemLayer);
}

void FestivalLayer::Awake() {
    SetShown(StartView.Get(), false);
    if (BgView) bgView = engine::Handle<FestivalBGView>(BgView->GetComponent<FestivalBGView>());
    auto bind = [this](const engine::Handle<engine::GameObject>& go, engine::Handle<engine::Button>& button, auto fn) {
        if (!go) return;
        button = engine::Handle<engine::Button>(go->GetComponent<engine::Button>());
        if (button) subscriptions_.push_back(button->onClick.Subscribe(this, fn));
    };
    if (engine::GameObject* start = Child(StartView, "StartBtn")) {
        startButton = engine::Handle<engine::Button>(start->GetComponent<engine::Button>());
        if (startButton) subscriptions_.push_back(startButton->onClick.Subscribe(this, [this] { OnClickStart().Forget(); }));
    }
    bind(homeBtn, homeButton, [this] { OnClickHome().Forget(); });
    bind(returnBtn, returnButton, [this] { OnClickReturn(); });
    RefreshLeftTimes();
}

void FestivalLayer::OnDestroy() {
    ClearPoemQuitConfirm();
    subscriptions_.clear();
    PoemController::instance().Clear();
}

void FestivalLayer::SetHomeParts(bool shown) {
    Home* home = Home::instance();
    if (!home) return;
    SetShown(home->roleBase.Get(), shown);
    if (home->energyBar) home->energyBar->gameObject()->SetActive(shown);
    if (home->idLabel) home->idLabel->gameObject()->SetActive(shown);
}

engine::Task<void> FestivalLayer::OnShow() {
    engine::Handle<FestivalLayer> self(this);
    isRestart_ = false;
    if (poemLayer) {
        if (engine::GameObject* ani = poemLayer->gameObject()->FindChild(PoemLayer::kAniPath))
            if (auto* controller = ani->GetComponent<PoemAniController>())
                controller->festivalLayer = engine::Handle<FestivalLayer>(this);
        poemLayer->gameObject()->SetActive(false);
        PoemController::instance().Init(poemLayer.Get()).Forget();
    }
    RefresRoleAnim();
    if (FestivalRank) FestivalRank->gameObject()->SetActive(false);
    SetShown(ResultView.Get(), false);
    SetHomeParts(false);
    SetShown(returnBtn.Get(), false);
    auto* stage = transform();
    stage->anchoredPosition = {0, kStageRise};
    engine::GameObject* cloud = Child(roleBase, "roleCloud");
    if (roleBase) {
        auto* t = roleBase->transform();
        t->anchoredPosition.y = -1700;
        engine::Tweens::AnchorPosY(t, -20, 1).SetEase(engine::Ease::OutQuad);
    }
    if (FestivalRank) FestivalRank->Show([this](bool open) { onRankSwitch(open); });
    if (cloud) {
        if (auto* group = cloud->GetComponent<engine::CanvasGroup>()) {
            group->alpha = 0;
            engine::Tweens::Fade(group, 1.f, 0.3f);
        }
    }
    auto slide = Await(engine::Tweens::AnchorPosY(stage, 0, 1).SetEase(engine::Ease::OutQuad));
    co_await slide;
    if (!self) co_return;
    auto view = showStartView(true);
    co_await view;
    RedDotMgr::Instance().Clear(RedDotType::PoemGame);
}

void FestivalLayer::RefresRoleAnim() {
    const std::string path = std::string(Home::HeroPathPrefix) + std::to_string(PlayerData::Instance().roleLvl) + ".prefab";
    auto prefab = UiAssets::Load<engine::PrefabAsset>(path);
    engine::GameObject* holder = Child(roleBase, "roleAni");
    if (!prefab || !holder) {
        engine::LogError("Error: Can't load the hero prefab, path=" + path);
        return;
    }
    if (roleAnim) engine::Destroy(roleAnim.Get());
    engine::GameObject* figure = engine::Instantiate(*prefab, holder);
    auto* t = figure->transform();
    t->localScale = {0.9f, 0.9f, 1};
    t->anchoredPosition = {0, 102};
    roleAnim = engine::Handle<engine::GameObject>(figure);
    if (auto* anim = figure->GetComponentInChildren<engine::SkeletonAnimation>(true)) anim->SetAnimation(0, "idle", true);
}

void FestivalLayer::RefreshLeftTimes() {
    if (labelLeftTimes)
        labelLeftTimes->SetText("（剩余 " + std::to_string(PlayerData::Instance().poemGameLeft) + " 次）");
}

engine::Task<void> FestivalLayer::showStartView(bool show) {
    engine::Handle<FestivalLayer> self(this);
    startState_ = show;
    engine::GameObject* name = Child(StartView, "nameImg");
    engine::GameObject* last = Child(StartView, "score");
    engine::GameObject* start = Child(StartView, "StartBtn");
    engine::GameObject* des = Child(StartView, "ygLabel");
    if (show) {
        SetShown(StartView.Get(), true);
        RefreshLeftTimes();
        if (name) name->transform()->anchoredPosition = {0, 0};
        if (last) last->transform()->anchoredPosition = {0, 0};
        if (start) start->transform()->localScale = {0, 0, 1};
        SetShown(name, !isRestart_);
        SetShown(last, isRestart_);
        if (engine::GameObject* caption = start ? start->FindChild("Content/labelDisplay") : nullptr)
            if (auto* text = caption->GetComponent<engine::Text>()) text->SetText(isRestart_ ? kRestart : kStart);
        if (name) engine::Tweens::AnchorPosY(name->transform(), -150, 0.2f).SetEase(engine::Ease::OutQuad);
        if (last) engine::Tweens::AnchorPosY(last->transform(), -56, 0.2f).SetEase(engine::Ease::OutQuad);
        if (OnlineConf::isPoemRunning()) {
            SetShown(des, false);
            if (FestivalRank) {
                auto* t = FestivalRank->transform();
                FestivalRank->gameObject()->SetActive(true);
                t->anchoredPosition.y = -t->rect().height / 2 - 300;
                auto peek = Await(engine::Tweens::AnchorPosY(t, -t->rect().height / 2 + 50, 0.2f).SetEase(engine::Ease::OutQuad));
                co_await peek;
                if (!self) co_return;
            }
        } else {
            const auto* conf = ConfigMgr::Instance().GetOnlineConf();
            std::string text = conf ? conf->poemGame.des : std::string();
            for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
            if (des) {
                if (auto* label = des->GetComponent<engine::Text>()) label->SetText(text);
                des->SetActive(true);
            }
            if (FestivalRank) FestivalRank->gameObject()->SetActive(false);
        }
        if (start) {
            start->SetActive(true);
            auto grow = Await(engine::Tweens::Scale(start->transform(), 1.f, 0.2f).SetEase(engine::Ease::OutQuad));
            co_await grow;
        }
        co_return;
    }
    if (name) engine::Tweens::AnchorPosY(name->transform(), 0, 0.2f).SetEase(engine::Ease::InQuad);
    if (last) engine::Tweens::AnchorPosY(last->transform(), 26, 0.2f).SetEase(engine::Ease::InQuad);
    SetShown(name, false);
    SetShown(last, false);
    if (FestivalRank) FestivalRank->gameObject()->SetActive(false);
    if (start) {
        auto shrink = Await(engine::Tweens::Scale(start->transform(), 0.f, 0.2f).SetEase(engine::Ease::InQuad));
        co_await shrink;
        if (self) start->SetActive(false);
    }
    // The plays-left line goes with the view: the board takes the screen.
    if (self && !startState_) SetShown(StartView.Get(), false);
}

engine::Task<void> FestivalLayer::OnClickStart() {
    if (isPerforming_ || starting_) co_return;
    if (!OnlineConf::isPoemRunning()) {
        CommonUtils::ShowToast(kNotRunning, 2000, kToastAt);
        co_return;
    }
    if (!InitMark::Instance().hasNetwork) {
        CommonUtils::ShowToast(kNoNetwork, 2000, kToastAt);
        co_return;
    }
    engine::Handle<FestivalLayer> self(this);
    // One start at a time: a second tap while the server answers would start the run twice.
    starting_ = true;
    auto request = PoemController::instance().RequestData();
    bool ok = false;
    try {
        ok = co_await request;
    } catch (...) {
        if (self) starting_ = false;
        throw;
    }
    if (!self) co_return;
    if (!ok) {
        starting_ = false;
        co_return;
    }
    auto run = StartRun();
    co_await run;
    if (self) starting_ = false;
}

engine::Task<void> FestivalLayer::StartRun() {
    engine::Handle<FestivalLayer> self(this);
    auto hide = showStartView(false);
    co_await hide;
    if (!self) co_return;
    SetShown(homeBtn.Get(), false);
    SetShown(returnBtn.Get(), true);
    if (poemLayer) poemLayer->gameObject()->SetActive(true);
    PoemController::instance().StartGame(isRestart_);
    auto& sound = SoundEffectManager::Instance();
    sound.StopSoundEffect_Loop();
    sound.PlaySoundEffect_Loop("bg_game", 1);
}

void FestivalLayer::OnClickReturn() {
    if (!PoemController::instance().isEntered || poemCloseConfirm_) return;
    engine::GameObject* box = UIManager::ShowSync<CloseConfirmLayer>(OkPara([] { PoemController::instance().QuitLevel(); }, {}, true));
    poemCloseConfirm_ = engine::Handle<engine::GameObject>(box);
    if (!box) return;
    auto& events = GameGlobal::Instance().EventManager();
    confirmWatch_.push_back(events.OnPoemTimeOutConfirmShow.Subscribe(this, [this] { ClearPoemQuitConfirm(); }));
    confirmWatch_.push_back(events.OnPoemEnd.Subscribe(this, [this] { ClearPoemQuitConfirm(); }));
    box->transform()->SetPosition(transform()->position());
}

void FestivalLayer::ClearPoemQuitConfirm() {
    if (poemCloseConfirm_) engine::Destroy(poemCloseConfirm_.Get());
    poemCloseConfirm_ = {};
    confirmWatch_.clear();
}

engine::Task<void> FestivalLayer::OnClickHome() {
    if (isPerforming_) co_return;
    engine::Handle<FestivalLayer> self(this);
    isPerforming_ = true; // leaving: no second tap starts anything
    PoemController::instance().QuitGame();
    auto hide = showStartView(false);
    co_await hide;
    if (!self) co_return;
    if (engine::GameObject* cloud = Child(roleBase, "roleCloud"))
        if (auto* group = cloud->GetComponent<engine::CanvasGroup>()) engine::Tweens::Fade(group, 0.f, 0.15f);
    if (roleBase) engine::Tweens::AnchorPosY(roleBase->transform(), -1700, 0.3f).SetEase(engine::Ease::InQuad);
    auto rise = Await(engine::Tweens::AnchorPosY(transform(), kStageRise, 0.3f).SetEase(engine::Ease::InQuad));
    co_await rise;
    if (!self) co_return;
    SetHomeParts(true);
    SoundEffectManager::Instance().PlaySoundEffect_Loop("bg_main", 1);
    engine::Destroy(gameObject());
    ConfigMgr::Instance().SyncOnline().Forget();
}

void FestivalLayer::onRankSwitch(bool isOpen) {
    if (isOpen) SetShown(StartView.Get(), false);
    else if (startState_) SetShown(StartView.Get(), true);
}

engine::Task<void> FestivalLayer::onRolePosition(bool down) {
    if (!roleBase) co_return;
    auto move = Await(engine::Tweens::AnchorPosY(roleBase->transform(), down ? -180.f : -20.f, down ? 0.2f : 0.3f)
                          .SetEase(engine::Ease::OutQuad));
    co_await move;
}

engine::Task<void> FestivalLayer::OnLevelResult(bool success, int scoreCount) {
    engine::Handle<FestivalLayer> self(this);
    isPerforming_ = true;
    isRestart_ = true;
    SoundEffectManager::Instance().StopSoundEffect_Loop();
    SetShown(returnBtn.Get(), false);
    SetShown(ResultView.Get(), true);
    if (FestivalRank) FestivalRank->gameObject()->SetActive(true);
    SetShown(score.Get(), false);
    if (score) score->transform()->anchoredPosition = {0, -187};
    if (stateImg) stateImg->transform()->localScale = {0, 0, 1};
    for (engine::GameObject* label : {Child(score, "countLabel"), Child(StartView, "score/countLabel")})
        if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->SetText(std::to_string(scoreCount));
    if (stateImg) {
        const std::string path = std::string("Assets/Res/Textures/Festival/") + (success ? "img_title_sucess" : "img_title_fall") + ".png";
        if (auto sprite = UiAssets::Load<engine::Sprite>(path)) stateImg->SetSprite(sprite);
    }
    if (success) {
        auto up = onRolePosition(true);
        co_await up;
    } else if (bgView) {
        auto scroll = bgView->ScrollBg(false);
        co_await scroll;
        auto pause = Wait(1000);
        co_await pause;
    }
    if (!self) co_return;
    if (stateImg) {
        auto grow = Await(engine::Tweens::Scale(stateImg->transform(), 1.f, 0.3f).SetEase(engine::Ease::OutQuad));
        co_await grow;
    }
    if (!self) co_return;
    if (score) {
        score->SetActive(true);
        auto drop = Await(engine::Tweens::AnchorPosY(score->transform(), -315, 0.2f).SetEase(engine::Ease::InQuad));
        co_await drop;
    }
    auto hold = Wait(2000);
    co_await hold;
    if (!self) co_return;
    SetShown(ResultView.Get(), false);
    if (FestivalRank) {
        auto refresh = FestivalRank->RefreshAll();
        co_await refresh;
        if (!self || !FestivalRank) co_return;
        auto open = FestivalRank->AnimatePanel(true);
        co_await open;
    }
    if (!self) co_return;
    auto back = onRolePosition(false);
    co_await back;
    auto look = Wait(1000);
    co_await look;
    if (!self) co_return;
    if (FestivalRank) {
        auto close = FestivalRank->AnimatePanel(false);
        co_await close;
    }
    if (!self) co_return;
    auto ret = PlayReturnAni();
    co_await ret;
    if (!self) co_return;
    SoundEffectManager::Instance().PlaySoundEffect_Loop("bg_main", 1);
    auto gifts = PlayerData::Instance().CheckHasGift(true, {0, 1268, 0});
    co_await gifts;
    if (self) isPerforming_ = false;
}

engine::Task<void> FestivalLayer::PlayReturnAni() {
    engine::Handle<FestivalLayer> self(this);
    auto role = onRolePosition(false);
    co_await role;
    auto hide = showStartView(false);
    co_await hide;
    if (!self) co_return;
    if (bgView) {
        auto scroll = bgView->ScrollBg(false);
        co_await scroll;
    }
    if (!self) co_return;
    SetShown(StartView.Get(), true);
    auto view = showStartView(true);
    co_await view;
    if (!self) co_return;
    SetShown(homeBtn.Get(), true);
    SetShown(returnBtn.Get(), false);
}

} // namespace game
