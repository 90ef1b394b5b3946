#include "game/poem/PoemGroupTime.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/poem/PoemAutoGenerator.h"
#include "game/poem/PoemConstVal.h"

#include <algorithm>

namespace game {

namespace {

int64_t WallNow() {
    return engine::Runtime::Current().wallClock().NowUnixMs();
}

} // namespace

void PoemGroupTime::Fields(engine::FieldVisitor& v) {
    v.Field("spriteTimeYellow", spriteTimeYellow);
    v.Field("spriteTimeOrange", spriteTimeOrange);
    v.Field("spriteTimeRed", spriteTimeRed);
    v.Field("canvasGroup", canvasGroup);
    v.Field("groupCoolDown", groupCoolDown);
    v.Field("groupRedFrame", groupRedFrame);
    v.Field("imgTime", imgTime);
    v.Field("labelCd", labelCd);
}

void PoemGroupTime::StartCD() {
    isRunning_ = true;
    lastUpdateTime_ = WallNow();
}

void PoemGroupTime::ResetCD() {
    curTotalTime_ = 0;
    isRunning_ = false;
}

double PoemGroupTime::leftTime() const {
    return std::max(static_cast<double>(PoemAutoGenerator::Instance().Cooldown) - curTotalTime_, 0.0);
}

float PoemGroupTime::Fill(double leftMs, int64_t cooldownMs) {
    if (cooldownMs <= 0) return 0;
    return static_cast<float>(std::clamp(leftMs / static_cast<double>(cooldownMs), 0.0, 1.0));
}

int PoemGroupTime::Shade(float fill) {
    if (fill >= PoemConstVal::ORANGE_TIME) return 0;
    if (fill >= PoemConstVal::RED_TIME) return 1;
    return 2;
}

void PoemGroupTime::Update() {
    if (!isRunning_) return;
    const int64_t now = WallNow();
    const int64_t delta = now - lastUpdateTime_;
    if (delta < 0) return; // the clock was set back: count again once it has caught up
    curTotalTime_ += static_cast<double>(delta);
    lastUpdateTime_ = now;
    if (curTotalTime_ >= static_cast<double>(PoemAutoGenerator::Instance().Cooldown))
        GameGlobal::Instance().EventManager().OnPoemTimeOut.Invoke();
    RefreshUI();
}

void PoemGroupTime::RefreshUI() {
    const double left = leftTime();
    const float fill = Fill(left, PoemAutoGenerator::Instance().Cooldown);
    RefreshTime(left, fill);
    RefreshRedFrame(fill);
}

void PoemGroupTime::RefreshTime(double left, float fill) {
    if (imgTime) {
        const engine::SpritePtr* shades[] = {&spriteTimeYellow, &spriteTimeOrange, &spriteTimeRed};
        const engine::SpritePtr& shade = *shades[Shade(fill)];
        if (shade && imgTime->sprite != shade) imgTime->SetSprite(shade);
        imgTime->SetFillAmount(fill);
    }
    if (labelCd) labelCd->SetText(std::to_string(static_cast<int64_t>(left) / 1000));
}

void PoemGroupTime::RefreshRedFrame(float fill) {
    if (!groupRedFrame) return;
    if (fill >= PoemConstVal::RED_TIME) {
        engine::Tweens::Kill(groupRedFrame->transform());
        groupRedFrame->SetActive(false);
        frameBeating_ = false;
        return;
    }
    if (groupRedFrame->activeSelf() && frameBeating_) return;
    groupRedFrame->SetActive(true);
    frameBeating_ = true;
    StartRoutine([this] { return PlayRedFrameAni(); });
}

engine::Task<void> PoemGroupTime::PlayRedFrameAni() {
    // Two beats every two seconds while the frame shows; it rests at 1.2.
    while (groupRedFrame && groupRedFrame->activeSelf() && frameBeating_) {
        auto rest = engine::WaitSeconds(1);
        co_await rest;
        if (!groupRedFrame || !groupRedFrame->activeSelf() || !frameBeating_) co_return;
        auto* t = groupRedFrame->transform();
        auto beat = engine::Tweens::NewSequence();
        beat.Append(engine::Tweens::Scale(t, 1.1f, 0.25f).SetEase(engine::Ease::OutQuad))
            .Append(engine::Tweens::Scale(t, 1.2f, 0.25f).SetEase(engine::Ease::InQuad))
            .Append(engine::Tweens::Scale(t, 1.1f, 0.25f).SetEase(engine::Ease::OutQuad))
            .Append(engine::Tweens::Scale(t, 1.2f, 0.25f).SetEase(engine::Ease::InQuad))
            .SetTarget(t);
        auto done = beat.WaitForCompletion();
        co_await done;
    }
}

void PoemGroupTime::Init() {
    if (groupCoolDown) {
        auto* t = groupCoolDown->transform();
        const float h = transform()->rect().height;
        t->anchoredPosition = {0, -h / 6};
        t->localScale = {0, 0, 1};
    }
    if (groupRedFrame) {
        groupRedFrame->SetActive(false);
        groupRedFrame->transform()->localScale = {1.2f, 1.2f, 1};
    }
    frameBeating_ = false;
}

void PoemGroupTime::Appear() {
    if (canvasGroup) engine::Tweens::Fade(canvasGroup.Get(), 1.f, 0.1f).SetEase(engine::Ease::Linear);
    if (groupCoolDown) engine::Tweens::Scale(groupCoolDown->transform(), 1.f, 0.5f).SetEase(engine::Ease::OutBack);
}

void PoemGroupTime::Disappear() {
    if (!groupCoolDown) return;
    auto* t = groupCoolDown->transform();
    engine::Tweens::Kill(t);
    t->localScale = {1, 1, 1};
    engine::Handle<PoemGroupTime> self(this);
    engine::Tweens::Scale(t, 0.f, 0.5f).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (!self) return;
        self->frameBeating_ = false;
        if (self->groupRedFrame) {
            engine::Tweens::Kill(self->groupRedFrame->transform());
            self->groupRedFrame->SetActive(false);
        }
        if (self->canvasGroup) self->canvasGroup->alpha = 0;
    });
}

} // namespace game
