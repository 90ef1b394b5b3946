#pragma once
// How the launcher opens a window file given on its command line. The layer that loads window
// files registers the opener; the launcher only knows the path.

#include <functional>
#include <string>

namespace engine {

// Opens the window file at a project path; answers whether it opened.
using WindowOpener = std::function<bool(const std::string& path)>;

void SetWindowOpener(WindowOpener opener);
bool HasWindowOpener();
// Through the registered opener; with none registered, logs "no window opener" and answers false.
bool OpenWindowByPath(const std::string& path);

} // namespace engine
