#pragma once
// Registers the account's component types, so that the UI root finds "AutoSave" when it is built.

namespace game {

void RegisterAccountComponents();

} // namespace game

namespace game {

// Hands the host's login, WeChat, network and no-network answers to the account.
void InstallAccountRoutes();

} // namespace game
