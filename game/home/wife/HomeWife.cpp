/*
 * Loads one retainer's figure into its slot and handles the speech bubble, the tap and the
 * entrance of a new member. UpdateInfo either fills WifeObj or sets figureFailed_, and NewInTeam
 * waits for one of the two before it animates. Tasks that wait hold a handle to the slot, since
 * the strip can destroy it meanwhile.
 */
#include "game/home/wife/HomeWife.h"

#include "game/home/wife/WifeLayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/SoundEffectManager.h"
#include "game/data/config/ConfigMgr.h"
#include "game/puzzle/TipBubble.h"
#include "game/ui/window/UIManager.h"

namespace game {

// Meant to run once per slot, as the strip does: a figure loaded earlier is not removed. WifeID is
// set before the load so that the strip can already match the slot by id.
engine::Task<void> HomeWife::UpdateInfo(int id) {
    engine::Handle<HomeWife> self(this);
    WifeID = id;
    figureFailed_ = false;
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>("Assets/Res/UI/Wifes/wife_" + std::to_string(id) +
                                                              ".prefab");
    auto prefab = co_await load;
    if (!self) co_return;
    if (!prefab) {
        figureFailed_ = true;
        engine::LogWarning("retinue strip: no figure for retainer " + std::to_string(id));
        co_return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab, gameObject());
    go->transform()->SetLocalPosition(kFigurePosition);
    WifeObj = engine::Handle<engine::GameObject>(go);
    if (auto* anim = go->GetComponentInChildren<engine::SkeletonAnimation>()) anim->Play("idle");
}

// The caller sets the bubble's scale to 0 first; the tween at the end grows it from whatever scale
// it has.
void HomeWife::ShowBubble(TipBubble* bubble) {
    if (!bubble) return;
    if (const auto* conf = ConfigMgr::Instance().GetWifeConf(WifeID))
        bubble->SetTextAndAutoWidth(conf->talk, kBubbleLineChars, 0);
    const float screenX = engine::ScreenRectOf(transform()).center().x;
    // The arrow goes towards the nearer screen edge and the body towards the middle. Right of
    // centre, side is 90 and the pivot (90 + 210) / 420, about 0.71; on the left it is about 0.29.
    // For a bubble 420 wide that puts the pivot right at the arrow, 90 from the centre.
    const float side = screenX > static_cast<float>(engine::Screen::Get().width / 2) ? 90.f : -90.f;
    auto* b = bubble->transform();
    b->pivot = {(side + 210) / 420, 0};
    const engine::Vector3 world = transform()->position();
    // The bubble has another parent than the slot, so the position goes through world space.
    if (auto* parent = b->gameObject()->parent()) {
        engine::Vector2 local = parent->transform()->InverseTransformPoint({world.x, world.y});
        b->SetLocalPosition({local.x, local.y + kBubbleRise, 0});
    }
    if (bubble->arrImg) {
        auto* arrow = bubble->arrImg->transform();
        arrow->anchoredPosition = {side, arrow->anchoredPosition.y};
    }
    engine::Tweens::Scale(b, 1.0f, 0.5f).SetTarget(b);
}

void HomeWife::OnPointerClick(engine::PointerEventData&) {
    SoundEffectManager::Instance().PlaySoundEffect("common").Forget();
    // WifeID is -1 until UpdateInfo runs; a tap before that only makes the sound.
    if (WifeID > 0) UIManager::Show<WifeLayer>(WifeID).Forget();
}

engine::Task<void> HomeWife::NewInTeam() {
    engine::Handle<HomeWife> self(this);
    // Ends also when the figure could not be loaded: then there is nothing to present.
    auto wait = engine::WaitUntil([self] { return !self || self->WifeObj || self->figureFailed_; }, 33);
    co_await wait;
    if (!self || !WifeObj) co_return;
    auto* t = WifeObj->transform();
    // The figure's own scale is kept as the target, since a prefab need not be at 1.
    const engine::Vector3 s = t->localScale;
    t->localScale = s * 0.1f;
    WifeObj->SetActive(false);
    // The hidden figure waits 0.8 seconds, is switched on by ShowUpgrade, then grows from a tenth
    // to full size in 0.3 seconds.
    engine::Tweens::NewSequence()
        .AppendInterval(0.8f)
        .AppendCallback([self] {
            if (self) self->ShowUpgrade().Forget();
        })
        .Append(engine::Tweens::Scale(t, s, 0.3f))
        .SetTarget(t);
}

engine::Task<void> HomeWife::ShowUpgrade() {
    engine::Handle<HomeWife> self(this);
    // Comes before the load, so the figure appears even if the effect cannot be loaded.
    if (WifeObj) WifeObj->SetActive(true);
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(kJoinEffectPath);
    auto prefab = co_await load;
    if (!self || !prefab) co_return;
    engine::GameObject* effect = engine::Instantiate(*prefab, gameObject());
    effect->transform()->SetLocalPosition({0, 0, 0});
    effect->SetAsFirstSibling(); // behind the figure
    if (auto* anim = effect->GetComponentInChildren<engine::SkeletonAnimation>()) anim->Play("upgrade", 1);
}

} // namespace game
