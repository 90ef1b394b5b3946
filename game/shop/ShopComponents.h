#pragma once
// The shop's component types, and its answers to the hooks of the layers below it.

namespace game {

void RegisterShopComponents();
// The host's purchase answers, the bridge's payment choice and the membership window's opener.
void InstallShop();

} // namespace game
