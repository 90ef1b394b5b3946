#pragma once
// The home screen's parts built beside it: the retinue strip and the retainer handbook, the
// marriage draw and the item reward popup.

namespace game {

// Makes their component types known to window files.
void RegisterHomePartsComponents();
// Routes the player rules' reward requests to the reward popup.
void InstallHomePartsHooks();

} // namespace game
