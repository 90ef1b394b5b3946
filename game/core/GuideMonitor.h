#pragma once
// The first-play guide triggers the hub holds. The guides themselves sit above the core
// (game/puzzle/guide): the game installs their monitor on the hub at boot
// (`GameGlobal::SetGuideMonitor`). The monitor the hub starts with watches nothing and says so.

namespace game {

class GuideMonitor {
public:
    virtual ~GuideMonitor() = default;

    // Called once, when the start-up sequence enters the game: arms the guides the player's
    // state still allows. Later calls do nothing.
    void Init() {
        if (initialized_) return;
        initialized_ = true;
        Arm();
    }
    bool initialized() const { return initialized_; }

protected:
    virtual void Arm();

private:
    bool initialized_ = false;
};

} // namespace game
