#include "game/puzzle/guide/GuideRoleUp.h"

#include "game/puzzle/guide/GuideMask.h"
#include "game/puzzle/guide/GuideTrack.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/core/TransformEx.h"
#include "game/core/TweenExt.h"
#include "game/puzzle/TipBubble.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/BreathEffect.h"

namespace game {

void GuideRoleUp::Fields(engine::FieldVisitor& v) {
    v.Field("full", full);
    v.Field("hand", hand);
    v.Field("tip", tip);
    v.Field("mask", mask);
    v.Field("ac", ac);
}

void GuideRoleUp::Awake() {
    resync_ = GameGlobal::Instance().EventManager().OnResyncFromServer.Subscribe(this, [this] {
        engine::LogInfo("GuideRoleUp: the player record came again from the server; the guide ends");
        Done();
    });
}

void GuideRoleUp::Start() {
    StartRoutine([this] { return Run(); });
}

bool GuideRoleUp::ScreenAlive() const {
    return root.screen && root.screen->activeInHierarchy() && !root.screen->IsDestroyPending();
}

engine::Task<void> GuideRoleUp::Run() {
    if (hand) hand->gameObject()->SetActive(false);
    if (tip) tip->gameObject()->SetActive(false);
    if (full) full->gameObject()->SetActive(false);
    if (mask) mask->gameObject()->SetActive(false);
    root = HomeTargets::Find();
    if (!root.complete()) {
        Abandon(root.screen ? "the home screen lacks its rank-up, start or rank figure button" : "no home screen");
        co_return;
    }
    step_ = 1;
    root.cg->blocksRaycasts = false;
    touchesOff_ = true;
    // The highlight takes the place of the button's own effects.
    for (auto* effect : root.roleUpBtn->gameObject()->GetComponents<BaseEffect>())
        if (effect->enabled()) {
            oldAc.emplace_back(effect);
            effect->SetEnabled(false);
        }
    if (ac) {
        auto* pulse = root.roleUpBtn->gameObject()->AddComponent<BreathEffect>();
        // It woke and started with the default distance: again with the resource's.
        pulse->Stop();
        pulse->scaleDistance = ac->scaleDistance;
        pulse->Awake();
        pulse->Play();
        highlight_ = pulse;
    }

    BeginWait();
    while (engine::Tweens::IsTweening(root.cg.Get())) {
        if (!ScreenAlive()) {
            Abandon("the home screen closed while it faded in");
            co_return;
        }
        if (WaitedTooLong()) break;
        co_await engine::NextFrame();
    }
    if (!ScreenAlive() || !root.roleUpBtn) {
        Abandon("the home screen closed before the rank-up button was pointed at");
        co_return;
    }
    auto* only = root.roleUpBtn->gameObject()->AddComponent<engine::CanvasGroup>();
    only->ignoreParentGroups = true;
    cgs.emplace_back(only);

    if (mask) {
        mask->TargetItem = root.roleUpBtn->transform();
        mask->IsRaycast = true;
        mask->gameObject()->SetActive(true);
        mask->TrackTarget();
    }
    if (hand) {
        hand->SetPosition(root.roleUpBtn->transform()->position() + engine::Vector3{220, 0, 0});
        hand->gameObject()->SetActive(true);
    }
    if (tip) {
        tip->transform()->SetPosition(root.roleBase->transform()->position() + engine::Vector3{70, 310, 0});
        std::string first = tip->tipLabel ? tip->tipLabel->text() : std::string();
        ShowTip(first, false);
    }
    // The button's own handler raises the rank first.
    HookButton(root.roleUpBtn.Get(), [this] {
        RestoreRoleUpButton();
        DropAddedGroups();
        TrackGuideStep(3);
        StartRoutine([this] { return StepTwo(); });
    });
    while (step_ == 1) {
        if (!ScreenAlive()) {
            Abandon("the home screen closed before the rank-up");
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Task<void> GuideRoleUp::StepTwo() {
    step_ = 2;
    if (mask) mask->gameObject()->SetActive(false);
    if (hand) hand->gameObject()->SetActive(false);
    if (tip) {
        auto hidden = TweenExt::WaitForCompletionAsync(HideTip());
        co_await hidden;
    }
    if (!ScreenAlive()) {
        Abandon("the home screen closed after the rank-up");
        co_return;
    }
    engine::Handle<engine::GameObject> effect = TransformEx::FindEx(root.screen.Get(), HomeTargets::kRoleUpEffect);
    BeginWait();
    while (effect && !effect->IsDestroyPending()) {
        if (WaitedTooLong()) {
            engine::LogWarning("GuideRoleUp: the rank-up effect is still there; going on");
            break;
        }
        co_await engine::NextFrame();
    }
    if (!ScreenAlive()) {
        Abandon("the home screen closed after the rank-up");
        co_return;
    }
    ShowTip(std::string(kPraiseText), true);
    if (full) {
        full->gameObject()->SetActive(true);
        HookButton(full.Get(), [this] { StepThree(); });
    }
}

void GuideRoleUp::StepThree() {
    step_ = 3;
    canTouch = true;
    if (hand && root.startBtn)
        hand->SetPosition(root.startBtn->transform()->position() + engine::Vector3{220, 0, 0});
    if (tip && root.roleUpBtn) {
        auto* bubble = tip->gameObject();
        auto* place = root.roleUpBtn->gameObject();
        if (auto* parent = place->parent()) {
            bubble->SetParent(parent, true);
            bubble->SetSiblingIndex(place->GetSiblingIndex() + 1);
        }
    }
    ChangeTip(std::string(kLadderText), false);
    if (full) full->gameObject()->SetActive(false);
    DelayShowHand();
    if (root.cg) root.cg->blocksRaycasts = true;
    touchesOff_ = false;

    // The start button's own handler opens the puzzle.
    HookButton(root.startBtn.Get(), [this] { Done(); });
    // The rank figure's own handler opens the rank ladder.
    HookButton(root.roleButton.Get(), [this] {
        HideTip();
        TrackGuideStep(4);
    });
}

void GuideRoleUp::Update() {
    if (step_ >= 1 && !ScreenAlive()) {
        Abandon("the home screen closed under the guide");
        step_ = 0;
        return;
    }
    if (press_.Poll(canTouch)) DelayShowHand();
}

engine::Tween GuideRoleUp::ShowTip(const std::string& text, bool showContinue) {
    auto* t = tip->transform();
    engine::Tweens::Kill(t);
    if (tip->continueLabel) tip->continueLabel->gameObject()->SetActive(showContinue);
    tip->gameObject()->SetActive(true);
    tip->SetText(text);
    t->localScale = {0.5f, 0.5f, 1};
    return engine::Tweens::Scale(t, 1.f, 0.2f).SetEase(engine::Ease::OutBack);
}

engine::Tween GuideRoleUp::HideTip() {
    auto* t = tip->transform();
    engine::Tweens::Kill(t);
    engine::Handle<TipBubble> bubble = tip;
    return engine::Tweens::Scale(t, 0.001f, 0.1f).OnComplete([bubble] {
        if (bubble) bubble->gameObject()->SetActive(false);
    });
}

void GuideRoleUp::ChangeTip(const std::string& text, bool showContinue) {
    if (!tip) return;
    engine::Handle<GuideRoleUp> self(this);
    HideTip().OnComplete([self, text, showContinue] {
        if (self && self->tip) self->ShowTip(text, showContinue);
    });
}

void GuideRoleUp::DelayShowHand() {
    if (!hand) return;
    handTimer_.Kill();
    hand->gameObject()->SetActive(false);
    engine::Handle<engine::RectTransform> h = hand;
    handTimer_ = TweenExt::DODummy(this, kHandDelaySeconds).OnComplete([h] {
        if (h) h->gameObject()->SetActive(true);
    });
}

void GuideRoleUp::RestoreRoleUpButton() {
    if (highlight_) engine::Destroy(highlight_.Get());
    highlight_ = {};
    for (auto& effect : oldAc)
        if (effect) effect->SetEnabled(true);
    oldAc.clear();
}

void GuideRoleUp::DropAddedGroups() {
    for (auto& group : cgs)
        if (group) engine::Destroy(group.Get());
    cgs.clear();
}

void GuideRoleUp::BubbleBackHome() {
    if (tip && tip->gameObject()->parent() != gameObject()) tip->gameObject()->SetParent(gameObject(), true);
}

void GuideRoleUp::CleanUp() {
    resync_.Reset();
    handTimer_.Kill();
    DropAddedGroups();
    RestoreRoleUpButton();
    if (touchesOff_ && root.cg) root.cg->blocksRaycasts = true;
    touchesOff_ = false;
    // The bubble may have moved onto the home screen; it goes with the guide.
    if (tip && tip->gameObject()->parent() != gameObject()) engine::Destroy(tip->gameObject());
}

} // namespace game
