#pragma once

namespace game {

// Makes the home screen's component types known to window files by their names.
void RegisterHomeComponents();

} // namespace game
