#pragma once
// Registers the UI's component types by name for window files. Called explicitly at start-up:
// registrations made by static initialisers would be dropped from the static library.

namespace engine {

void RegisterUiComponents();

} // namespace engine
