#pragma once
// The developer tools' component types and their connection to the settings panel's developer
// row. Developer builds only: release builds neither compile nor link this library.

namespace game {

void RegisterDebugComponents();
// Opens the panel from the settings panel's developer row; the boot and tests call it once per
// runtime.
void InstallDebugTools();

} // namespace game
