#pragma once
// Registers the account's component types ("AutoSave", which the UI root then carries, and the
// picture widget "RemoteImageUI").

namespace game {

void RegisterAccountComponents();

// Hands the host's login, WeChat, network and no-network answers to the account, and the settings
// panel's WeChat row to its binding.
void InstallAccountRoutes();

} // namespace game
