#pragma once
// The daily challenge's component types, and its connection to the player record, the home
// screen and the board's controller.

namespace game {

void RegisterChallengeComponents();
// Installs the mode's hooks into the layers below it; the boot and tests call it once per runtime.
void InstallChallengeMode();

} // namespace game
