#pragma once
// Registers the window system's components by name so window files can use them. Explicit, like the
// engine's: a static initialiser in a static library may never be linked in.

namespace game {

void RegisterUiWindowComponents();

} // namespace game
