/*
 * Carries one sedan from its intro to the move of its prize into the middle of the window.
 * PlayIntro has to come first, because it stores the window that taps, the hero animation and the
 * final move all go through. UpdateInfo then records the code and puts the prize under DisplayPos
 * as RewardObj, at once for energy and hints, after a load for a retainer. ShowRewardToCenter
 * takes that object over to the window and ends by calling ShowResult there.
 */
#include "game/home/marry/MarrySedan.h"

#include "game/home/marry/MarryLayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/GameUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/ui/widgets/OnlyOneClickButton.h"

namespace game {

using engine::Vector3;

namespace {

// Where the prize ends in the middle, in the window's space, by kind.
Vector3 CenterOf(int code) {
    if (code > 0) return {25, -150, 0}; // a figure stands on its feet: its origin is there
    // Codes of 0 and below that lie outside the energy range fall through to the last line, as
    // hints.
    if (MarryLayer::IsEnergyCode(code)) return {45, -20, 0};
    return {0, -60, 0};
}

} // namespace

void MarrySedan::Fields(engine::FieldVisitor& v) {
    v.Field("Sedan", Sedan);
    v.Field("Name", Name);
    v.Field("NameObj", NameObj);
    v.Field("DisplayPos", DisplayPos);
    v.Field("ThreePower", ThreePower);
    v.Field("FiveTip", FiveTip);
    v.Field("UpGradeAnim", UpGradeAnim);
    v.Field("FlowerAnim", FlowerAnim);
    v.Field("button", button);
    v.Field("index", index);
}

void MarrySedan::Awake() {
    if (button)
        subscriptions_.push_back(button->onClick.Subscribe(this, [this] {
            // Father is looked up at the moment of the tap, so a tap before PlayIntro does
            // nothing.
            if (Father) Father->OnClickGetMarry(index);
        }));
}

void MarrySedan::PlayIntro(MarryLayer* father) {
    Father = engine::Handle<MarryLayer>(father);
    if (NameObj) NameObj->SetActive(false);
    if (!Sedan) return;
    auto* t = Sedan->transform();
    // After half a second at rest the sedan squashes, stretches and returns to scale 1, in three
    // steps of 0.1 s.
    engine::Tweens::NewSequence()
        .AppendInterval(0.5f)
        .Append(engine::Tweens::Scale(t, Vector3{1.1f, 0.95f, 1}, 0.1f))
        .Append(engine::Tweens::Scale(t, Vector3{0.94f, 1.04f, 1}, 0.1f))
        .Append(engine::Tweens::Scale(t, Vector3{1, 1, 1}, 0.1f))
        .SetTarget(t);
}

void MarrySedan::SetClickable(bool on) {
    if (button) button->interactable = on;
}

// The task ends when the prize stands in place or could not be made. It does not wait for the
// selection animation, which runs on as a tween beside it.
engine::Task<void> MarrySedan::UpdateInfo(int code, bool chosen) {
    shownCode_ = code;
    revealed_ = true;
    if (chosen) ShowSelectSedanAnim(code);
    if (code <= 0) {
        const bool energy = MarryLayer::IsEnergyCode(code);
        engine::GameObject* templ = energy ? ThreePower.Get() : FiveTip.Get();
        // With the template or the holder missing RewardObj stays empty, and ShowRewardToCenter
        // then goes straight to the result.
        if (!templ || !DisplayPos) co_return;
        engine::GameObject* prize = GameUtil::InstantiateAndActive(templ, DisplayPos.Get());
        if (!prize) co_return;
        // The label shows the amount held in the code: -105 gives 105 mod 100, so "x5".
        if (energy)
            if (auto* text = prize->GetComponentInChildren<engine::Text>())
                text->SetText("x" + std::to_string(MarryLayer::EnergyAmount(code)));
        auto* t = prize->transform();
        t->SetLocalPosition(kPrizePosition);
        // The prize pops from half size to 0.8. ShowRewardToCenter later multiplies the scale it
        // finds by 1.5, which makes 1.2 in the middle.
        t->localScale = {0.5f, 0.5f, 1};
        engine::Tweens::Scale(t, 0.8f, 0.1f).SetTarget(t);
        RewardObj = engine::Handle<engine::GameObject>(prize);
        co_return;
    }
    auto load = LoadFigure(code);
    co_await load;
}

engine::Task<void> MarrySedan::LoadFigure(int code) {
    // The sedan can be destroyed while the prefab loads, so members are touched after the wait
    // only once this handle has been checked.
    engine::Handle<MarrySedan> self(this);
    if (NameObj) {
        // The name appears before the figure has loaded and stays even if the load fails.
        NameObj->SetActive(true);
        const auto* conf = ConfigMgr::Instance().GetConfWife(code);
        if (Name) Name->SetText(conf ? conf->name : "门客");
    }
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>("Assets/Res/UI/Wifes/wife_" + std::to_string(code) +
                                                              ".prefab");
    auto prefab = co_await load;
    if (!self || !DisplayPos) co_return;
    if (!prefab) {
        engine::LogWarning("marriage draw: no figure for retainer " + std::to_string(code));
        co_return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab, DisplayPos.Get());
    go->SetAsLastSibling();
    go->transform()->SetLocalPosition(kFigurePosition);
    if (auto* anim = go->GetComponentInChildren<engine::SkeletonAnimation>()) anim->Play("idle");
    // Set only now: until the load is done, ShowRewardToCenter finds no prize to move.
    RewardObj = engine::Handle<engine::GameObject>(go);
}

void MarrySedan::ShowSelectSedanAnim(int code) {
    if (!Sedan) return;
    auto* t = Sedan->transform();
    engine::Handle<MarrySedan> self(this);
    // Counted from the start, the upgrade effect begins at 0.2 s, the window's hero animation at
    // 0.3 s and the flowers at 1.3 s. Each callback checks the handle again, since the sedan may
    // be gone by then.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, Vector3{1.07f, 0.95f, 1}, 0.1f))
        .Append(engine::Tweens::Scale(t, Vector3{0.94f, 1.04f, 1}, 0.1f))
        .AppendCallback([self] {
            if (!self || !self->UpGradeAnim) return;
            self->UpGradeAnim->gameObject()->SetActive(true);
            self->UpGradeAnim->Play("upgrade", 1);
        })
        .Append(engine::Tweens::Scale(t, Vector3{1, 1, 1}, 0.1f))
        .AppendCallback([self, code] {
            if (self && self->Father) self->Father->PlayHeroAnim(code);
        })
        .AppendInterval(1)
        .AppendCallback([self] {
            if (!self || !self->FlowerAnim) return;
            self->FlowerAnim->gameObject()->SetActive(true);
            self->FlowerAnim->Play("idle");
        })
        .SetTarget(t);
}

void MarrySedan::ShowRewardToCenter() {
    if (!Father) return;
    MarryLayer* window = Father.Get();
    if (window->LightAnim) window->LightAnim->gameObject()->SetActive(true);
    // A prize that was not made must not hold up the draw, so the result is shown without the
    // flight.
    if (!RewardObj) {
        window->ShowResult();
        return;
    }
    auto* t = RewardObj->transform();
    // The new parent is set before the move because CenterOf gives positions in the window's
    // space, not the sedan's.
    RewardObj->SetParent(window->gameObject(), true);
    RewardObj->SetAsLastSibling();
    // A retainer's name goes along with the figure instead of staying over the empty sedan.
    if (shownCode_ > 0 && NameObj && NameObj->activeSelf()) {
        // As a child of the figure the name shares its move and its growth without a tween of its
        // own.
        NameObj->SetParent(RewardObj.Get(), true);
        NameObj->SetAsLastSibling();
    }
    const Vector3 to = CenterOf(shownCode_);
    const Vector3 scale = t->localScale * 1.5f;
    engine::Handle<MarryLayer> father(window);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::LocalMove(t, to, 0.5f))
        .Join(engine::Tweens::Scale(t, scale, 0.5f))
        .AppendCallback([father] {
            if (father) father->ShowResult();
        })
        .SetTarget(t);
}

} // namespace game
