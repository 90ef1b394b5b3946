#pragma once
// The leaderboards' component types, and their connection to the home screen's rank button.

namespace game {

void RegisterRankComponents();
// Installs the boards' hooks into the layers below them; the boot and tests call it once per runtime.
void InstallRankMode();

} // namespace game
