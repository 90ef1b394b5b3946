/*
 * Keeps one window-opening callback in a singleton of the current Runtime, so setting, testing and
 * calling it all need a Runtime and share the same slot.
 */
#include "engine/platform/WindowOpener.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
struct WindowOpenerSlot {
    WindowOpener opener;
};

WindowOpener& Slot() {
    return Runtime::Current().Singleton<WindowOpenerSlot>().opener;
}
} // namespace

void SetWindowOpener(WindowOpener opener) {
    Slot() = std::move(opener);
}

bool HasWindowOpener() {
    return static_cast<bool>(Slot());
}

bool OpenWindowByPath(const std::string& path) {
    WindowOpener opener = Slot(); // a copy: the opener may replace itself
    if (!opener) {
        LogError("cannot open " + path + ": no window opener");
        return false;
    }
    // Stays false unless the opener runs through and answers true, so an opener cut short counts
    // as not opened.
    bool opened = false;
    Guarded("opening a window", [&] { opened = opener(path); });
    if (!opened) LogError("window " + path + " did not open");
    return opened;
}

} // namespace engine
