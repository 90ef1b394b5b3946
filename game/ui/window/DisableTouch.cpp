#include "game/ui/window/DisableTouch.h"

#include "game/ui/window/UIRoot.h"

#include "engine/ui/EventSystem.h"

namespace game {

DisableTouch::DisableTouch() {
    SetInput(false);
}

DisableTouch& DisableTouch::operator=(DisableTouch&& other) noexcept {
    if (this != &other) {
        Dispose();
        open_ = other.open_;
        other.open_ = false;
    }
    return *this;
}

void DisableTouch::Dispose() {
    if (!open_) return;
    open_ = false;
    SetInput(true);
}

void DisableTouch::SetInput(bool on) {
    // Before the root wakes, or without a dispatcher, there is nothing to switch.
    UIRoot* root = UIRoot::instance();
    if (!root) return;
    if (engine::EventSystem* es = root->eventSystem.Get()) es->SetEnabled(on);
}

} // namespace game
