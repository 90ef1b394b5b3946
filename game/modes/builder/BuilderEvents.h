#pragma once
// The level creator's bus events raised by the builder's pieces.

#include "game/core/BusEvent.h"
#include "game/modes/builder/IdiomJoint.h"

namespace game::BuilderEvent {

inline constexpr BusEvent<IdiomJoint> PickIdiom{"pick_idiom"};

} // namespace game::BuilderEvent
