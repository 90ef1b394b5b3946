#pragma once
// The judge mode's component types, and its connection to the player record, the sync and the
// home screen (its button, red dot and the runs left).

namespace game {

void RegisterJudgeComponents();
// Installs the mode's hooks into the layers below it; the boot and tests call it once per runtime.
void InstallJudgeMode();

} // namespace game
