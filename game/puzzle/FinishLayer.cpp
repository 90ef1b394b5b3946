#include "game/puzzle/FinishLayer.h"

#include "game/puzzle/HomeEntry.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/LevelSign.h"
#include "game/puzzle/Title.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/core/GameUtil.h"
#include "game/core/SoundEffectManager.h"
#include "game/data/config/ConfRecords.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/config/WordManager.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RedDotMgr.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/window/DisableTouch.h"
#include "game/ui/widgets/EnergyBar.h"
#include "game/ui/lists/FastListUI_VGridList.h"
#include "game/ui/widgets/OnlyOneClickButton.h"
#include "game/ui/window/UIManager.h"

namespace game {

engine::Task<void> FinishLayer::Show(int lvl, bool isTop) {
    auto shown = UIManager::Show<FinishLayer>(Args{lvl, isTop});
    co_await shown;
    GameGlobal::Instance().EventManager().OnFinishOneLevel.Invoke();
}

void FinishLayer::Fields(engine::FieldVisitor& v) {
    v.Field("lvlSign", lvlSign);
    v.Field("title", title);
    v.Field("labelScore", labelScore);
    v.Field("tipLabel", tipLabel);
    v.Field("finishLight", finishLight);
    v.Field("finish", finish);
    v.Field("homeBtn", homeBtn);
    v.Field("nextBtn", nextBtn);
    v.Field("nextLabel", nextLabel);
    v.Field("spendBtn", spendBtn);
    v.Field("spendLabel", spendLabel);
    v.Field("spendBtnIcon", spendBtnIcon);
    v.Field("energyBar", energyBar);
    v.Field("rankGroup", rankGroup);
    v.Field("wordGroup", wordGroup);
    v.Field("floatAdGroup", floatAdGroup);
    v.Field("cg", cg);
}

void FinishLayer::Awake() {
    if (homeBtn) subscriptions_.push_back(homeBtn->onClick.Subscribe(this, [this] { OnHome().Forget(); }));
    if (spendBtn) subscriptions_.push_back(spendBtn->onClick.Subscribe(this, [this] { OnSpend().Forget(); }));
    // "完成" after the last level leads home.
    if (nextBtn) subscriptions_.push_back(nextBtn->onClick.Subscribe(this, [this] { OnHome().Forget(); }));
}

engine::Task<void> FinishLayer::OnShow(Args a) {
    engine::Handle<FinishLayer> self(this);
    lvl = a.lvl;
    isTopRound = a.isTop;
    InitScore();
    InitLabel();
    InitBtn();
    InitScroller();
    AddAnimation();
    GameGlobal::Instance().EventManager().OnFinishShowing.Invoke(this);
    co_await engine::Delay(500);
}

void FinishLayer::InitScore() {
    if (!labelScore) return;
    labelScore->SetText("通关分数：<size=32><color=#66cc66>" + std::to_string(PlayerData::Instance().finishScore) +
                        "</color></size>");
    labelScore->transform()->anchoredPosition = {-0.5f * labelScore->preferredWidth() - 35, 140};
}

std::string FinishLayer::HintText(const ConfLvl* next, const ConfLvl* current, int level, bool& shown) {
    shown = false;
    if (!next) return "";
    // The row's level, not its id: our table numbers its rows in level order.
    const int n = next->levelup - level;
    if (n <= 0 || !current) return "";
    shown = true;
    std::string text = "还差 <size=60><color=#66cc66>" + std::to_string(n) + "</color></size> 关可";
    if (next->hero > current->hero) return text + "升官";
    if (next->house > current->house) return text + "换房";
    if (next->Wife_number > current->Wife_number) return text + "招纳门客";
    return "";
}

void FinishLayer::InitLabel() {
    if (lvlSign) lvlSign->SetLv(lvl);
    if (title) title->SetText(kTitlePicture);
    if (!tipLabel) return;
    bool shown = false;
    std::string text;
    if (isTopRound)
        text = HintText(PlayerData::Instance().FindNextLevelUpConf(), ConfigMgr::Instance().GetRelatedLvlConfByLevel(lvl + 1),
                        PlayerData::Instance().level, shown);
    tipLabel->gameObject()->SetActive(shown);
    tipLabel->SetText(text);
}

void FinishLayer::InitBtn() {
    auto& player = PlayerData::Instance();
    RedDotMgr::Instance().Set(RedDotType::PlayerCanUpgrade, player.CanPlayerUpgradeStatus() ? 1 : 0);
    if (ConfigMgr::Instance().HasLevel(player.level) && isTopRound) {
        if (spendBtn) spendBtn->gameObject()->SetActive(true);
        if (spendLabel) spendLabel->SetText("下一关");
        if (nextBtn) nextBtn->gameObject()->SetActive(false);
    } else {
        if (nextLabel) nextLabel->SetText("完成");
        if (spendBtn) spendBtn->gameObject()->SetActive(false);
        if (nextBtn) nextBtn->gameObject()->SetActive(true);
    }
}

std::vector<std::string> FinishLayer::WordsOf(int level) {
    auto record = WordManager::Instance().GetQuestionConfByLvl(level);
    if (!record) return {};
    return {record->idiom.rbegin(), record->idiom.rend()};
}

void FinishLayer::InitScroller() {
    if (!wordGroup) return;
    ListData data;
    for (auto& word : WordsOf(lvl)) data.push_back(MakeListValue(word));
    wordGroup->SetDataSource(std::move(data));
}

namespace {

bool Shown(const engine::Component* c) {
    return c && c->isActiveAndEnabled();
}

} // namespace

// The effect plays its clip once from the start; the light behind the title also turns.
void FinishLayer::PlayEffect(engine::SkeletonAnimation* effect) {
    if (!effect) return;
    effect->gameObject()->SetActive(true);
    effect->state.ClearTracks();
    if (!effect->animationName.empty()) effect->Play(effect->animationName, 1);
    auto* rect = effect->transform();
    if (effect == finishLight.Get()) {
        rect->localRotationZ = 0;
        engine::Tweens::Rotate(rect, -360, kLightTurnSeconds).SetEase(engine::Ease::Linear).SetLoops(-1);
    } else if (auto clip = effect->FindClip(effect->animationName)) {
        // The stand-in draws nothing of its own: its stars burst out over the clip.
        rect->localScale = {0.6f, 0.6f, 1};
        engine::Tweens::Scale(rect, 1.f, clip->duration).SetEase(engine::Ease::OutBack);
    }
}

void FinishLayer::AddAnimation() {
    SoundEffectManager::Instance().PlaySoundEffect("congratulate").Forget();
    auto pop = [this](engine::Component* c, engine::Vector3 from, float after, float seconds, float to = 1) {
        if (!c) return;
        auto* rect = c->transform();
        rect->localScale = from;
        if (after <= 0) {
            engine::Tweens::Scale(rect, to, seconds).SetEase(engine::Ease::OutBack);
            return;
        }
        c->gameObject()->SetActive(false);
        engine::Handle<engine::RectTransform> target(rect);
        GameUtil::RunDelay(this, after, [target, seconds, to] {
            if (!target) return;
            target->gameObject()->SetActive(true);
            engine::Tweens::Scale(target.Get(), to, seconds).SetEase(engine::Ease::OutBack);
        });
    };
    if (Shown(title.Get())) {
        pop(title.Get(), {0.06f, 0.66f, 1}, 0, 0.375f);
        for (auto* effect : {finish.Get(), finishLight.Get()}) {
            if (!effect) continue;
            engine::Handle<engine::SkeletonAnimation> target(effect);
            GameUtil::RunDelay(this, 0.05f, [this, target] {
                if (target) PlayEffect(target.Get());
            });
        }
    }
    if (Shown(lvlSign.Get())) pop(lvlSign.Get(), {0.5f, 0.5f, 1}, 0, 0.2f);
    pop(rankGroup.Get(), {0.5f, 0.5f, 1}, 0.12f, 0.375f);
    pop(homeBtn.Get(), {0.5f, 0.5f, 1}, 0.17f, 0.31f);
    pop(wordGroup.Get(), {0.79f, 0.14f, 1}, 0.24f, 0.375f);
    if (Shown(spendBtn.Get())) pop(spendBtn.Get(), {0.5f, 0.5f, 1}, 0.25f, 0.42f);
    else pop(nextBtn.Get(), {0.5f, 0.5f, 1}, 0.25f, 0.42f);
    if (Shown(tipLabel.Get())) pop(tipLabel.Get(), {0.32f, 0.32f, 1}, 0.33f, 0.375f, 0.64f);
    pop(labelScore.Get(), {0.5f, 0.5f, 1}, 0.33f, 0.375f);
    pop(energyBar.Get(), {0.5f, 0.5f, 1}, 0.4f, 0.375f);
    pop(floatAdGroup.Get(), {0.5f, 0.5f, 1}, 0.45f, 0.375f);
}

engine::Task<void> FinishLayer::OnSpend() {
    engine::Handle<FinishLayer> self(this);
    DisableTouch block; // until this step ends, whatever its outcome
    co_await engine::Delay(100);
    if (!self) co_return;
    if (!PlayerData::Instance().UnlockLvl()) co_return;
    auto enter = PlayAnimAndEnterGame();
    co_await enter;
}

engine::Task<void> FinishLayer::PlayAnimAndEnterGame() {
    engine::Handle<FinishLayer> self(this);
    if (energyBar && energyBar->iconImg && spendBtnIcon) {
        auto fly = CommonUtils::PlayUseEnergyAnim(gameObject(), energyBar->iconImg->transform(),
                                                  spendBtnIcon->transform());
        co_await fly;
        if (!self) co_return;
    }
    auto enter = EnterGame();
    co_await enter;
}

engine::Task<void> FinishLayer::EnterGame() {
    engine::Handle<FinishLayer> self(this);
    auto shown = InGame::Show();
    co_await shown;
    if (self) engine::Destroy(self->gameObject());
}

engine::Task<void> FinishLayer::OnHome() {
    engine::Handle<FinishLayer> self(this);
    auto shown = HomeEntry::Show(false);
    co_await shown;
    if (self) engine::Destroy(self->gameObject());
}

} // namespace game
