#pragma once
// Registers the account's component types ("AutoSave", which the UI root then carries, and the
// picture widget "RemoteImageUI").

namespace game {

void RegisterAccountComponents();

} // namespace game

namespace game {

// Hands the host's login, WeChat, network and no-network answers to the account.
void InstallAccountRoutes();

} // namespace game
