#pragma once
// A scope that switches the UI input off until it is disposed. Scopes are not counted: the first
// disposal switches input on again, whatever other scopes are still open.

namespace game {

class DisableTouch {
public:
    DisableTouch();
    ~DisableTouch() { Dispose(); }
    DisableTouch(DisableTouch&& other) noexcept : open_(other.open_) { other.open_ = false; }
    DisableTouch& operator=(DisableTouch&& other) noexcept;
    DisableTouch(const DisableTouch&) = delete;
    DisableTouch& operator=(const DisableTouch&) = delete;

    // Switches input on again; later calls do nothing.
    void Dispose();

private:
    static void SetInput(bool on);
    bool open_ = true;
};

} // namespace game
