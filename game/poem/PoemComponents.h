#pragma once
// The poem festival's component types, and its connection to the home screen's festival button
// and the notice board's jump.

namespace game {

void RegisterPoemComponents();
// Installs the festival into the home screen's mode slots; the boot and tests call it once per runtime.
void InstallPoemMode();

} // namespace game
