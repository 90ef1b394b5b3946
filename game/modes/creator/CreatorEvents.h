#pragma once
// The level creator's own bus events; the pick comes from the builder's buttons (BuilderEvents.h), and
// the finish, the way home and the title are the board's (game/puzzle/BoardEvents.h).

#include "game/core/BusEvent.h"

namespace game::CreatorEvent {

inline constexpr BusEvent<> UndoPick{"undo_pick"};
// The idioms placed so far, 0 to 5.
inline constexpr BusEvent<int> StepChange{"create_step_change"};

} // namespace game::CreatorEvent
