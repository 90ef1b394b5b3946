#pragma once
// Registers the host's window components with the engine, so its window files load.

namespace host {
void RegisterHostComponents();
}
