/*
 * Gives the player shared feedback: toasts, a network check, a pop-in for items and energy icons
 * that fly along a curve. Both flight methods load the icon, then tween a value from 0 to 1 that
 * FlightPoint and FlightScale turn into position and size. PlayUseEnergyAnim follows a moving
 * target and waits for the landing; PlayGetEnergyAnim sends staggered icons to a fixed point and
 * returns once they are set up, leaving each landing to Arrive. InstallRuleHooks connects the rule
 * hooks to toasts and windows.
 */
#include "game/ui/dialogs/CommonUtils.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/GameUtil.h"
#include "game/core/TweenExt.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/dialogs/GetCoinDialog.h"
#include "game/ui/dialogs/InfoBox.h"
#include "game/ui/dialogs/NoNextLevelTipLayer.h"
#include "game/ui/dialogs/OkLayer.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIRoot.h"

#include <stdexcept>

namespace game {

using engine::Handle;
using engine::RectTransform;
using engine::Vector3;

void CommonUtils::ShowToast(const std::string& msg, int duration, Vector3 position) {
    // Callers give milliseconds and InfoBox takes seconds; dividing as float keeps fractions, so
    // 1500 becomes 1.5.
    InfoBox::Show(msg, static_cast<float>(duration) / 1000.0f, position);
}

bool CommonUtils::CheckNoNetwork(bool toast, Vector3 position) {
    // The desktop reports no reachability of its own: the run flag decides.
    const bool none = !InitMark::Instance().hasNetwork;
    if (none && toast) ShowToast("无法连接，请检查网络", 3000, position);
    return none;
}

// Both sequences wait the same delay and run side by side. The start values are set at once, so
// the item waits small and, with a CanvasGroup, transparent. With a delay of 0.1 it reaches scale
// 1.03 at 0.31 s and rests at 1 from 0.48 s.
void CommonUtils::SetShowAnim(engine::GameObject* item, float delayTime) {
    if (!item) return;
    if (auto* group = item->GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0;
        auto seq = engine::Tweens::NewSequence();
        seq.AppendInterval(delayTime);
        seq.Append(engine::Tweens::Fade(group, 1, 0.21f));
    }
    RectTransform* t = item->transform();
    t->localScale = {0.6f, 0.6f, 1};
    auto seq = engine::Tweens::NewSequence();
    seq.AppendInterval(delayTime);
    seq.Append(engine::Tweens::Scale(t, 1.03f, 0.21f));
    seq.Append(engine::Tweens::Scale(t, 1.0f, 0.17f));
}

// A quadratic curve that bends toward middle rather than passing through it: from x 0 to 400 with
// middle x 350, v 0.5 gives 175 + 100 = 275.
Vector3 CommonUtils::FlightPoint(Vector3 from, Vector3 middle, Vector3 to, float v) {
    const float u = 1 - v;
    return from * (u * u) + middle * (2 * v * u) + to * (v * v);
}

// Doubles the scale by the halfway point, then runs to 0.8 whatever the start was. From 1 it gives
// 1.5 at v 0.25, 2 at 0.5, 1.4 at 0.75 and 0.8 at 1; both halves agree at 0.5, so the size does
// not jump.
Vector3 CommonUtils::FlightScale(Vector3 fromScale, float v) {
    const Vector3 middleScale = fromScale * 2;
    if (v <= 0.5f) return fromScale * (1 + 2 * v);
    return middleScale + (middleScale - Vector3{0.8f, 0.8f, 0.8f}) * (1 - 2 * v);
}

namespace {

Vector3 Middle(Vector3 from, Vector3 to) {
    Vector3 m = (from + to) * 0.5f;
    m.x += 150; // every flight bows to the right
    return m;
}

engine::GameObject* NewIcon(const engine::PrefabAsset& prefab, engine::GameObject* parent,
                            RectTransform* fromIcon) {
    engine::GameObject* icon = engine::Instantiate(prefab, parent);
    icon->transform()->localScale = fromIcon->localScale;
    icon->transform()->SetPosition(fromIcon->position());
    return icon;
}

// The flight's tween; `target` is read at every step.
engine::Tween Flight(RectTransform* icon, Vector3 from, Vector3 middle, Vector3 fromScale,
                     std::function<Vector3()> target) {
    Handle<RectTransform> h(icon);
    return engine::Tweens::Virtual(0, 1, CommonUtils::FlightSeconds,
                                   [h, from, middle, fromScale, target = std::move(target)](float v) {
                                       // The icon may be destroyed while its tween still runs, so
                                       // each step checks the handle first.
                                       if (!h) return;
                                       h->SetPosition(CommonUtils::FlightPoint(from, middle, target(), v));
                                       h->localScale = CommonUtils::FlightScale(fromScale, v);
                                   })
        .SetTarget(icon);
}

engine::Task<void> Arrive(Handle<engine::GameObject> icon, bool last, Handle<engine::GameObject> layer,
                          Vector3 at) {
    GameUtil::DestroySceneObject(icon);
    auto& me = PlayerData::Instance();
    me.FireEnergyChangedForUI(1);
    // Only the last icon goes on to the second event and the effect.
    if (!last) co_return;
    me.FireEnergyChangedForUI(0);
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(CommonUtils::GetPowerEffectPath);
    auto prefab = co_await load;
    if (!prefab || !layer) co_return;
    engine::GameObject* effect = engine::Instantiate(*prefab, layer.Get());
    effect->transform()->SetPosition(at);
    Handle<engine::GameObject> done(effect);
    auto* skeleton = effect->GetComponentInChildren<engine::SkeletonAnimation>(true);
    // The effect lasts as long as its clip, whatever length the effect's file gives it.
    if (!skeleton || !skeleton->Play(CommonUtils::GetPowerClip, 1)) {
        // The Complete listener that would remove the effect is not attached yet, so it is removed
        // here before the throw.
        GameUtil::DestroySceneObject(done);
        throw std::runtime_error(std::string(CommonUtils::GetPowerEffectPath) + " has no clip \"" +
                                 CommonUtils::GetPowerClip + "\"");
    }
    skeleton->state.Complete.AddListener([done](const engine::TrackEntry& entry) {
        if (entry.isComplete) GameUtil::DestroySceneObject(done);
    });
}

engine::Task<std::shared_ptr<engine::PrefabAsset>> LoadIcon() {
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(CommonUtils::PowerIconPath);
    auto prefab = co_await load;
    // Failing here lets both flight methods use the prefab without a check of their own.
    if (!prefab) throw std::runtime_error(std::string("cannot load ") + CommonUtils::PowerIconPath);
    co_return prefab;
}

} // namespace

engine::Task<void> CommonUtils::PlayUseEnergyAnim(engine::GameObject* container, RectTransform* fromIcon,
                                                  RectTransform* toIcon) {
    if (!container || !fromIcon || !toIcon) co_return;
    Handle<engine::GameObject> parent(container);
    Handle<RectTransform> from(fromIcon), to(toIcon);
    auto load = LoadIcon();
    auto prefab = co_await load;
    // The load suspends, and a container or icon destroyed meanwhile ends the animation quietly.
    if (!parent || !from || !to) co_return;
    engine::GameObject* icon = NewIcon(*prefab, parent.Get(), from.Get());
    const Vector3 fromPos = from->position();
    Vector3 lastTarget = to->position();
    const Vector3 middle = Middle(fromPos, lastTarget);
    auto tween = Flight(icon->transform(), fromPos, middle, from->localScale, [to, lastTarget]() mutable {
        // If the target goes away in flight, the icon finishes at the last position seen.
        if (to) lastTarget = to->position();
        return lastTarget;
    });
    Handle<engine::GameObject> iconHandle(icon);
    auto wait = TweenExt::WaitForCompletionAsync(tween);
    co_await wait;
    GameUtil::DestroySceneObject(iconHandle);
}

engine::Task<void> CommonUtils::PlayGetEnergyAnim(int count, RectTransform* fromIcon, RectTransform* toIcon) {
    if (!fromIcon) co_return;
    UIRoot* root = UIRoot::instance();
    if (!root || !root->gameUI) throw std::runtime_error("no window layer for the energy icons");
    Handle<engine::GameObject> layer(root->gameUI->gameObject());
    // Places and scale are copied before the load, so neither icon has to survive it. Without a
    // toIcon the icons bow out and return to where they started.
    const Vector3 target = toIcon ? toIcon->position() : fromIcon->position();
    const Vector3 fromPos = fromIcon->position();
    const Vector3 fromScale = fromIcon->localScale;
    const Vector3 middle = Middle(fromPos, target);
    auto load = LoadIcon();
    auto prefab = co_await load;
    if (!layer) co_return;
    // A count of 0 or less starts no flight, so neither the energy events nor the effect follow.
    for (int i = 0; i < count; ++i) {
        engine::GameObject* icon = engine::Instantiate(*prefab, layer.Get());
        icon->SetAsLastSibling();
        icon->transform()->localScale = fromScale;
        icon->transform()->SetPosition(fromPos);
        // The flights are equally long and each starts one FlightStagger after the one before, so
        // the last created is the last to land.
        const bool last = i == count - 1;
        Handle<engine::GameObject> iconHandle(icon);
        Flight(icon->transform(), fromPos, middle, fromScale, [target] { return target; })
            .SetDelay(i * FlightStagger)
            .OnComplete(
                [iconHandle, last, layer, target] { Arrive(iconHandle, last, layer, target).Forget(); });
    }
}

void CommonUtils::InstallRuleHooks() {
    auto& hooks = RuleHooks::Instance();
    // The hook carries no position, so the toast appears at ShowToast's default one.
    hooks.showToast.Install([](const std::string& text, int ms) { ShowToast(text, ms); });
    hooks.openGetCoinDialog.Install([] { UIManager::Show<GetCoinDialog>().Forget(); });
    // The reward popup is the home subsystem's (ItemReceiveLayer::InstallRuleHooks).
    hooks.openNoNextTipLayer.Install([] { UIManager::ShowSync<NoNextLevelTipLayer>(); });
}

} // namespace game
