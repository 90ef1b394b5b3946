#pragma once
// Registers the account's component types, so that the UI root finds "AutoSave" when it is built.

namespace game {

void RegisterAccountComponents();

} // namespace game
