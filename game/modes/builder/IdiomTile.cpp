#include "game/modes/builder/IdiomTile.h"

#include "game/core/EventBus.h"
#include "game/modes/builder/BuilderEvents.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void IdiomTile::Fields(engine::FieldVisitor& v) {
    v.Field("title", title);
    v.Field("eventBus", eventBus);
}

void IdiomTile::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        click_ = button->onClick.Subscribe(this, [this] { OnClick(); });
}

void IdiomTile::SetJoint(IdiomJoint joint) {
    joint_ = std::move(joint);
    if (title) title->SetText(joint_.words);
}

void IdiomTile::OnClick() {
    if (eventBus) eventBus->Fire(BuilderEvent::PickIdiom, joint_);
}

} // namespace game
