#include "game/puzzle/ComboBar.h"

#include "game/puzzle/BoardEvents.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TimerTool.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"

#include <algorithm>

namespace game {

namespace {

engine::RectTransform* RectOf(const engine::Component* c) {
    return c ? c->transform() : nullptr;
}

void Show(const engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void StopTweens(const engine::Component* c) {
    if (c) engine::Tweens::Kill(RectOf(c));
}

} // namespace

void ComboBar::Fields(engine::FieldVisitor& v) {
    v.Field("defaultScale", defaultScale);
    v.Field("colorWhite", colorWhite);
    v.Field("colorYellow", colorYellow);
    v.Field("colorRed", colorRed);
    v.Field("SpriteYiGuZuoQi", SpriteYiGuZuoQi);
    v.Field("SpriteShiRuPoZhu", SpriteShiRuPoZhu);
    v.Field("SpriteXingYunLiuShui", SpriteXingYunLiuShui);
    v.Field("eventBus", eventBus);
    v.Field("groupCombo", groupCombo);
    v.Field("labelAddSign", labelAddSign);
    v.Field("labelComboCount", labelComboCount);
    v.Field("aniCombo", aniCombo);
    v.Field("groupAchievement", groupAchievement);
    v.Field("groupImg", groupImg);
    v.Field("imgAchievement", imgAchievement);
    v.Field("labelAchievementAdd", labelAchievementAdd);
    v.Field("labelAchievementCount", labelAchievementCount);
    v.Field("aniAchievement", aniAchievement);
    v.Field("timer", timer);
    v.Field("groupTime", groupTime);
    v.Field("imgCdTiao", imgCdTiao);
    v.Field("imgCd", imgCd);
}

void ComboBar::SetComboCount(int value) {
    comboCount_ = value;
    auto& player = PlayerData::Instance();
    player.curLevelMaxCombo = std::max(player.curLevelMaxCombo, value);
}

void ComboBar::Start() {
    if (aniCombo) {
        Show(aniCombo.Get(), true);
        aniCombo->state.ClearTracks();
    }
    transform()->localScale = {defaultScale.x, defaultScale.y, 1};
    SetComboCount(0);
    ResetComboAni();
    if (!eventBus) eventBus = gameObject()->GetComponentInParent<EventBus>(true);
    if (eventBus) {
        auto& bus = *eventBus;
        namespace ev = BoardEvent;
        subscriptions_.push_back(bus.Subscribe(ev::GroupRight, this, [this](bool byHint) { OnGroupRight(byHint); }));
        subscriptions_.push_back(bus.Subscribe(ev::GroupWrong, this, [this] { OnGroupWrong(); }));
        subscriptions_.push_back(bus.Subscribe(ev::Restart, this, [this] { OnReplay(); }));
        subscriptions_.push_back(bus.Subscribe(ev::Recall, this, [this] { ResetCombo(); }));
        subscriptions_.push_back(bus.Subscribe(ev::SelectNewTile, this, [this] { OnReselect(); }));
        subscriptions_.push_back(bus.Subscribe(ev::BackHome, this, [this] { OnQuit(); }));
        subscriptions_.push_back(bus.Subscribe(ev::Finish, this, [this] { OnQuit(); }));
        subscriptions_.push_back(bus.Subscribe(ev::TipUpdate, this, [this] { OnUseTip(); }));
    }
    auto& events = GameGlobal::Instance().EventManager();
    subscriptions_.push_back(events.OnTipAdStart.Subscribe(this, [this] {
        if (timer) timer->Pause();
    }));
    subscriptions_.push_back(events.OnTipAdEnd.Subscribe(this, [this] {
        if (timer) timer->Continue();
    }));
    if (timer) {
        subscriptions_.push_back(timer->OnTimerUpdate.Subscribe(this, [this](float t) { OnTimerUpdate(t); }));
        subscriptions_.push_back(timer->OnTimerComplete.Subscribe(this, [this] { OnTimerComplete(); }));
    }
}

void ComboBar::OnGroupRight(bool byHint) {
    auto& player = PlayerData::Instance();
    player.finishScore += kRightPoints;
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    if (!conf || !conf->hasCombo()) return;
    ResetComboDelay();
    PreComboAni();
    if (byHint) return;
    SetComboCount(comboCount_ + 1);
    player.finishScore += (comboCount_ + 1) * (comboCount_ + 1);
    PlayComboAni();
}

void ComboBar::OnGroupWrong() {
    auto& player = PlayerData::Instance();
    player.finishScore = std::max(0, player.finishScore - kWrongPoints);
    SetComboCount(0);
    ResetComboAni();
}

void ComboBar::OnReplay() {
    PlayerData::Instance().finishScore = 0;
    engine::LogInfo("score reset for a restart");
    SetComboCount(0);
    ResetComboAni();
}

void ComboBar::ResetCombo() {
    SetComboCount(0);
}

void ComboBar::OnReselect() {
    SetComboCount(0);
    ResetComboAni();
}

void ComboBar::OnQuit() {
    SetComboCount(0);
    ResetComboAni();
}

void ComboBar::OnUseTip() {
    ResetComboDelay();
}

void ComboBar::OnTimerComplete() {
    SetComboCount(0);
    ResetComboAni();
}

void ComboBar::PreComboAni() {
    ++generation_;
    gameObject()->SetActive(true);
    for (auto* group : {groupCombo.Get(), groupAchievement.Get()})
        if (group) {
            engine::Tweens::Kill(group);
            group->alpha = 1;
        }
    StopTweens(labelAddSign.Get());
    StopTweens(labelComboCount.Get());
    if (groupImg) engine::Tweens::Kill(groupImg->transform());
    StopTweens(labelAchievementAdd.Get());
    StopTweens(labelAchievementCount.Get());
}

engine::SpritePtr ComboBar::BannerOf(int combo) const {
    if (combo < YellowComboCount) return nullptr;
    if (combo < RedComboCount) return SpriteYiGuZuoQi;
    if (combo < BestComboCount) return SpriteShiRuPoZhu;
    return SpriteXingYunLiuShui;
}

void ComboBar::PlayComboAni() {
    if (comboCount_ < YellowComboCount) {
        Show(groupCombo.Get(), true);
        Show(groupAchievement.Get(), false);
        PlayNormalComboAni().Forget();
    } else {
        Show(groupCombo.Get(), false);
        Show(groupAchievement.Get(), true);
        PlayIdiomComboAni(BannerOf(comboCount_)).Forget();
    }
    const auto& sound = comboSounds[static_cast<size_t>(std::min(comboCount_, 10))];
    SoundEffectManager::Instance().PlaySoundEffect(sound, 1, true).Forget();
}

engine::Task<void> ComboBar::PlayNormalComboAni() {
    engine::Handle<ComboBar> self(this);
    const int generation = generation_;
    const auto color = GetFontColor(comboCount_);
    if (labelAddSign) labelAddSign->SetColor(color);
    if (labelComboCount) {
        labelComboCount->SetColor(color);
        labelComboCount->SetText(std::to_string(comboCount_));
    }
    if (comboCount_ == 1 && groupCombo) {
        Show(groupCombo.Get(), true);
        groupCombo->alpha = 0;
        Show(labelAddSign.Get(), false);
        Show(labelComboCount.Get(), false);
        auto fade = engine::Tweens::Fade(groupCombo.Get(), 1, 0.4f);
        co_await fade.WaitForCompletion();
        if (!self || self->Superseded(generation)) co_return;
    }
    if (groupCombo) groupCombo->alpha = 1;
    Show(labelAddSign.Get(), true);
    Show(labelComboCount.Get(), true);
    if (labelAddSign) {
        auto grow = engine::Tweens::Scale(RectOf(labelAddSign.Get()), 2.f, 0.2f);
        co_await grow.WaitForCompletion();
        if (!self || self->Superseded(generation)) co_return;
        engine::Tweens::Scale(RectOf(labelAddSign.Get()), 1.f, 0.2f).SetEase(engine::Ease::OutBack);
    }
    if (labelComboCount) {
        auto* number = RectOf(labelComboCount.Get());
        engine::Handle<engine::RectTransform> target(number);
        engine::Tweens::Scale(number, 1.8f, 0.2f).SetEase(engine::Ease::OutBack).OnComplete([target] {
            if (target) engine::Tweens::Scale(target.Get(), 1.f, 0.1f);
        });
    }
    if (aniCombo && labelComboCount) {
        Show(aniCombo.Get(), true);
        aniCombo->transform()->SetLocalPosition({labelComboCount->preferredWidth() * 0.5f + 170.5f, 0, 0});
        aniCombo->SetAnimation(0, "hint", false);
    }
}

engine::Task<void> ComboBar::PlayIdiomComboAni(engine::SpritePtr sprite) {
    engine::Handle<ComboBar> self(this);
    const int generation = generation_;
    if (imgAchievement) {
        imgAchievement->SetSprite(sprite);
        imgAchievement->SetNativeSize();
    }
    if (labelAchievementCount) {
        labelAchievementCount->SetColor(GetFontColor(comboCount_));
        labelAchievementCount->SetText(std::to_string(comboCount_));
    }
    if (labelAchievementAdd && labelAchievementCount && imgAchievement) {
        const float w = labelAchievementCount->preferredWidth();
        const float bannerWidth = imgAchievement->preferredWidth();
        auto* sign = RectOf(labelAchievementAdd.Get());
        sign->anchoredPosition = {bannerWidth + 27, 0};
        auto* number = RectOf(labelAchievementCount.Get());
        number->sizeDelta = {w, 75};
        number->anchoredPosition = {w * 0.5f + sign->anchoredPosition.x + 21, 0};
    }
    if (aniAchievement) aniAchievement->SetAnimation(0, "idle", true);
    if (groupAchievement) groupAchievement->alpha = 1;
    if (comboCount_ == YellowComboCount && groupAchievement) {
        auto* group = RectOf(groupAchievement.Get());
        group->anchoredPosition = {-300, 0};
        Show(labelAchievementAdd.Get(), false);
        Show(labelAchievementCount.Get(), false);
        auto slide = engine::Tweens::LocalMove(group, {0, 0, 0}, 0.5f).SetEase(engine::Ease::OutBack);
        co_await slide.WaitForCompletion();
        if (!self || self->Superseded(generation)) co_return;
    }
    Show(labelAchievementAdd.Get(), true);
    Show(labelAchievementCount.Get(), true);
    if (labelAchievementAdd) {
        auto grow = engine::Tweens::Scale(RectOf(labelAchievementAdd.Get()), 1.8f, 0.2f);
        co_await grow.WaitForCompletion();
        if (!self || self->Superseded(generation)) co_return;
        engine::Tweens::Scale(RectOf(labelAchievementAdd.Get()), 0.8f, 0.2f).SetEase(engine::Ease::OutBack);
    }
    if (labelAchievementCount) {
        engine::Handle<engine::RectTransform> target(RectOf(labelAchievementCount.Get()));
        engine::Tweens::Scale(target.Get(), 1.8f, 0.2f).SetEase(engine::Ease::OutBack).OnComplete([target] {
            if (target) engine::Tweens::Scale(target.Get(), 1.f, 0.1f);
        });
    }
    if (aniCombo && labelAchievementCount) {
        Show(aniCombo.Get(), true);
        aniCombo->transform()->SetLocalPosition({labelAchievementCount->preferredWidth() * 0.5f + 240, 0, 0});
        aniCombo->SetAnimation(0, "hint", false);
    }
}

void ComboBar::ResetComboAni() {
    gameObject()->SetActive(false);
}

void ComboBar::ResetComboDelay() {
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    const int cd = conf ? conf->comboCD : 0;
    if (cd <= 0) {
        if (groupTime) groupTime->SetActive(false);
        return;
    }
    if (groupTime) groupTime->SetActive(true);
    if (timer) timer->StartTimer(static_cast<float>(cd));
    hasFadeOut_ = false;
}

void ComboBar::OnTimerUpdate(float seconds) {
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    const float cd = conf ? static_cast<float>(conf->comboCD) : 0.f;
    if (cd <= 0) return;
    const float fill = std::clamp(seconds / cd, 0.f, 1.f);
    if (imgCdTiao) {
        imgCdTiao->fillAmount = fill;
        imgCdTiao->SetVerticesDirty();
        if (imgCd) imgCd->transform()->anchoredPosition = {fill * imgCdTiao->preferredWidth(), 0};
    }
    if (seconds >= cd - 1 && !hasFadeOut_) {
        hasFadeOut_ = true;
        for (auto* group : {groupCombo.Get(), groupAchievement.Get()})
            if (group) engine::Tweens::Fade(group, 0, 1).SetEase(engine::Ease::InExpo);
    }
}

engine::Color ComboBar::GetFontColor(int combo) const {
    if (combo < YellowComboCount) return colorWhite;
    if (combo < RedComboCount) return colorYellow;
    return colorRed;
}

} // namespace game
