#include "game/modes/builder/IdiomTile.h"

#include "game/core/EventBus.h"
#include "game/modes/builder/BuilderEvents.h"

#include "engine/ui/Text.h"

namespace game {

void IdiomTile::SetJoint(IdiomJoint joint) {
    joint_ = std::move(joint);
    if (title) title->SetText(joint_.words);
}

void IdiomTile::OnClick() {
    if (eventBus) eventBus->Fire(BuilderEvent::PickIdiom, joint_);
}

} // namespace game
