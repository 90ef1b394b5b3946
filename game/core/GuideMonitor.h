#pragma once
// The first-play guide triggers the hub holds. The guides themselves come later; until then
// Init only says so, and nothing is subscribed.

namespace game {

class GuideMonitor {
public:
    // Called once at home entry by the start-up sequence.
    void Init();
    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

} // namespace game
