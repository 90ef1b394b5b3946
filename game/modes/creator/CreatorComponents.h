#pragma once
// The level creator's component types, for its window files.

namespace game {

void RegisterCreatorComponents();

} // namespace game
