/*
 * Grows an object by 0.1 on x and y while it is pressed and, on a click, plays the named sound, if
 * there is one, and then invokes onClick. Start does all the wiring: it adds the raycast component
 * and the event trigger to its own object.
 */
#include "game/ui/SizeButton.h"

#include "game/core/SoundEffectManager.h"
#include "game/ui/Image_NoDrawingRayCast.h"

#include "engine/GameObject.h"
#include "engine/ui/EventTrigger.h"

namespace game {

void SizeButton::Fields(engine::FieldVisitor& v) {
    v.Field("sound", sound);
}

void SizeButton::Start() {
    // Read once: a scale changed later by other code is overwritten by the next press.
    originScale = transform()->localScale;
    actingScale = originScale + engine::Vector3{0.1f, 0.1f, 0};
    gameObject()->AddComponent<Image_NoDrawingRayCast>();
    auto* trigger = gameObject()->AddComponent<engine::EventTrigger>();
    // The listeners hold a handle instead of the bare pointer, so an event that arrives after the
    // button is destroyed does nothing.
    engine::Handle<SizeButton> self = this;
    trigger->AddListener(engine::EventTriggerType::PointerDown, [self](engine::PointerEventData&) {
        if (self) self->transform()->localScale = self->actingScale;
    });
    trigger->AddListener(engine::EventTriggerType::PointerUp, [self](engine::PointerEventData&) {
        if (self) self->transform()->localScale = self->originScale;
    });
    trigger->AddListener(engine::EventTriggerType::PointerClick, [self](engine::PointerEventData&) {
        if (!self) return;
        if (!self->sound.empty())
            SoundEffectManager::Instance().PlaySoundEffect(self->sound, 1, false).Forget();
        self->onClick.Invoke();
    });
}

} // namespace game
