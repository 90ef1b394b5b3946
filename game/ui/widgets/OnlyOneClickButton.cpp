/*
 * Filters clicks in two stages: the press claims the shared guard and records the outcome in
 * canClick, and the click then needs that plus the button's own flag and the global one. Both
 * flags go off on an accepted click and are restored by timers.
 */
#include "game/ui/widgets/OnlyOneClickButton.h"

#include "game/core/SoundEffectManager.h"
#include "game/ui/window/UIManager.h"

#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
struct OnlyOneClickState {
    bool enable_globle = true;
};
// Held by the current runtime, so all buttons in it share one flag.
OnlyOneClickState& State() {
    return engine::Runtime::Current().Singleton<OnlyOneClickState>();
}
} // namespace

bool OnlyOneClickButton::enable_globle() {
    return State().enable_globle;
}
void OnlyOneClickButton::SetGlobal(bool on) {
    State().enable_globle = on;
}

void OnlyOneClickButton::Fields(engine::FieldVisitor& v) {
    Button::Fields(v);
    v.Field("lable", lable);
    v.Field("sound", sound);
    v.Field("enableDealy", enableDealy);
}

void OnlyOneClickButton::OnPointerDown(engine::PointerEventData& eventData) {
    canClick = !UIManager::PreventMultiButtonClick(1);
    // A refused press makes no sound and never reaches the base button.
    if (!canClick) return;
    if (!sound.empty()) SoundEffectManager::Instance().PlaySoundEffect(sound, 1, false).Forget();
    Button::OnPointerDown(eventData);
}

void OnlyOneClickButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (!canClick || !enable || !enable_globle()) return;
    enable = false;
    SetGlobal(false);
    // Scheduled before the click is raised, so a handler that fails cannot leave every button off.
    // Unscaled time; the flag of a button destroyed meanwhile needs no reset.
    engine::Handle<OnlyOneClickButton> self = this;
    engine::Tweens::DelayedCall(enableDealy, [self] {
        if (self) self->enable = true;
    }).SetUpdate(true);
    // With the default delay, a click at 0 s frees other buttons at 0.2 s and this one at 0.5 s.
    engine::Tweens::DelayedCall(kGlobalDelay, [] { SetGlobal(true); }).SetUpdate(true);
    Button::OnPointerClick(eventData);
}

void OnlyOneClickButton::OnApplicationPause(bool paused) {
    if (paused) return;
    // On resume the look is set from interactability alone, which drops a pressed look left from
    // before the pause.
    DoStateTransition(IsInteractable() ? SelectionState::Normal : SelectionState::Disabled, true);
}

} // namespace game
