#include "game/ui/widgets/SizeButton.h"

#include "game/core/SoundEffectManager.h"
#include "game/ui/widgets/Image_NoDrawingRayCast.h"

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
    using Type = engine::EventTriggerType;
    presses_.push_back(trigger->Subscribe(Type::PointerDown, this, [this](engine::PointerEventData&) {
        transform()->localScale = actingScale;
    }));
    presses_.push_back(trigger->Subscribe(Type::PointerUp, this, [this](engine::PointerEventData&) {
        transform()->localScale = originScale;
    }));
    presses_.push_back(trigger->Subscribe(Type::PointerClick, this, [this](engine::PointerEventData&) {
        if (!sound.empty()) SoundEffectManager::Instance().PlaySoundEffect(sound, 1, false).Forget();
        onClick.Invoke();
    }));
}

} // namespace game
