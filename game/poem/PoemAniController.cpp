#include "game/poem/PoemAniController.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/poem/FestivalBGView.h"
#include "game/poem/FestivalLayer.h"
#include "game/poem/PoemData.h"
#include "game/poem/PoemGroupAnswer.h"
#include "game/poem/PoemGroupLevel.h"
#include "game/poem/PoemGroupQuestion.h"
#include "game/poem/PoemGroupScore.h"
#include "game/poem/PoemGroupTime.h"

namespace game {

namespace {

template <class G>
engine::CanvasGroup* GroupAlpha(const engine::Handle<G>& g) {
    return g ? g->canvasGroup.Get() : nullptr;
}

engine::Task<void> Wait(double ms) {
    auto wait = engine::Delay(ms);
    co_await wait;
}

} // namespace

void PoemAniController::Fields(engine::FieldVisitor& v) {
    v.Field("groupQuestion", groupQuestion);
    v.Field("groupAnswer", groupAnswer);
    v.Field("groupScore", groupScore);
    v.Field("groupLevel", groupLevel);
    v.Field("groupTime", groupTime);
}

void PoemAniController::SetAlpha(float alpha) {
    for (engine::CanvasGroup* g : {GroupAlpha(groupQuestion), GroupAlpha(groupAnswer), GroupAlpha(groupScore),
                                   GroupAlpha(groupLevel), GroupAlpha(groupTime)})
        if (g) {
            engine::Tweens::Kill(g);
            g->alpha = alpha;
        }
}

void PoemAniController::Init() {
    SetAlpha(1);
    if (groupQuestion) groupQuestion->Init();
    if (groupAnswer) groupAnswer->Init();
    if (groupLevel) groupLevel->Init();
    if (groupTime) groupTime->Init();
    if (groupScore) groupScore->Init();
}

void PoemAniController::Role(const char* animation) {
    if (!festivalLayer || !festivalLayer->roleAnim) return;
    if (auto* anim = festivalLayer->roleAnim->GetComponentInChildren<engine::SkeletonAnimation>(true))
        anim->SetAnimation(0, animation, true);
}

engine::Task<void> PoemAniController::BringInLevel() {
    engine::Handle<PoemAniController> self(this);
    if (festivalLayer) {
        auto scroll = festivalLayer->bgView ? festivalLayer->bgView->ScrollBg(true) : engine::CompletedTask();
        co_await scroll;
        if (!self || !festivalLayer) co_return;
        auto role = festivalLayer->onRolePosition(true);
        co_await role;
    }
}

engine::Task<void> PoemAniController::StartGame() {
    engine::Handle<PoemAniController> self(this);
    auto bring = BringInLevel();
    co_await bring;
    if (!self) co_return;
    const float w = transform()->ParentRect().width;
    if (groupScore) groupScore->Appear();
    if (groupLevel) {
        auto appear = groupLevel->Appear();
        co_await appear;
    }
    auto pause = Wait(1000);
    co_await pause;
    if (!self) co_return;
    if (groupLevel) {
        auto fly = groupLevel->FlyToPos({w * 0.5f - 100, -55, 0});
        co_await fly;
    }
    if (!self) co_return;
    if (groupQuestion) {
        groupQuestion->Appear();
        groupQuestion->FadeInTipTileItem();
    }
    if (groupAnswer) groupAnswer->Appear();
    auto settle = Wait(500);
    co_await settle;
    if (self && groupTime) groupTime->Appear();
}

engine::Task<void> PoemAniController::EnterNextLevel() {
    engine::Handle<PoemAniController> self(this);
    auto bring = BringInLevel();
    co_await bring;
    if (!self) co_return;
    if (groupQuestion) {
        groupQuestion->Appear();
        groupQuestion->FadeInTipTileItem();
    }
    if (groupAnswer) groupAnswer->Appear();
    auto settle = Wait(500);
    co_await settle;
    if (self && groupTime) groupTime->Appear();
}

engine::Task<void> PoemAniController::PassLevel() {
    engine::Handle<PoemAniController> self(this);
    if (groupTime) groupTime->Disappear();
    if (groupQuestion) groupQuestion->ShowEndCurLevelAni();
    if (groupAnswer) {
        engine::Handle<PoemGroupAnswer> answers = groupAnswer;
        engine::Tweens::DelayedCall(0.5f, [answers] {
            if (answers) answers->Disappear();
        }).SetTarget(groupAnswer.Get());
    }
    Role("happy");
    auto first = Wait(1000);
    co_await first;
    if (!self) co_return;
    Role("idle");
    auto second = Wait(1000);
    co_await second;
    if (!self) co_return;
    if (groupQuestion) groupQuestion->Disappear();
    auto last = Wait(500);
    co_await last;
}

engine::Task<void> PoemAniController::EndRun(bool success) {
    engine::Handle<PoemAniController> self(this);
    if (groupQuestion) groupQuestion->Disappear();
    if (groupAnswer) groupAnswer->Disappear();
    if (groupScore) groupScore->Disappear();
    if (groupLevel) groupLevel->Disappear();
    if (groupTime) groupTime->Disappear();
    if (!success) Role("sad");
    auto pause = Wait(500);
    co_await pause;
    if (!self) co_return;
    if (festivalLayer) {
        auto result = festivalLayer->OnLevelResult(success, PoemData::Instance().score());
        co_await result;
    }
    if (self) Role("idle");
}

engine::Task<void> PoemAniController::QuitLevel() {
    return EndRun(false);
}

engine::Task<void> PoemAniController::CompleteAllLevel() {
    return EndRun(true);
}

void PoemAniController::QuitGame() {
    SetAlpha(0);
}

} // namespace game
