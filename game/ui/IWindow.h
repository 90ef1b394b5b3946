#pragma once
// The contract of a window opened through UIManager: whether the shared gray background goes behind
// it, and its set-up and show step with whatever the opener passed.

#include "engine/Component.h"
#include "engine/Task.h"

#include <any>

namespace game {

class IWindow {
public:
    virtual ~IWindow() = default;
    virtual bool IsShowGrayBG() const = 0;
    // A window that expects an argument of one kind fails with std::bad_any_cast for another.
    virtual engine::Task<void> OnShowAsync(std::any args) = 0;
};

// The base of most dialogs: modal, with the gray background behind them.
class WindowBaseWithGrayBg : public engine::Component, public IWindow {
public:
    bool IsShowGrayBG() const override { return true; }
};

} // namespace game
