#pragma once
// After every finished level, at most one offer: the energy box, else the tip box, else a
// full-screen video (announced by the prompt while membership is on sale). Each box comes once a
// local day; the video after every fullAdStep counted levels. Nothing is offered offline. It lives
// on the UI root for the whole run.

#include "game/shop/BoxPanel.h"

#include "engine/Component.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <functional>
#include <vector>

namespace game {

class AdvertiserController : public engine::Component {
public:
    static constexpr const char* kLastEnergyBoxKey = "last_energy_box_time";
    static constexpr const char* kLastTipBoxKey = "last_tip_box_time";
    static constexpr int kTipBoxLevels = 5;

    // What the offers open; tests put stand-ins in.
    struct Openers {
        std::function<engine::Task<void>(BoxPanelData)> showBox;
        std::function<void()> showPrompt;
        std::function<void()> playFullVideo;
    };
    Openers openers;

    // The controller of this run, on the UI root; none before the root woke.
    static AdvertiserController* instance();

    int levelPass = 0;
    bool adTipShowed = false;
    int FullStep = 0;

    AdvertiserController();
    void Start() override;

    void OnAdTipShowed() { adTipShowed = true; }
    engine::Task<void> OnFinishOnelevel();
    void CountFullAd();
    engine::Task<bool> TryEnergyBox();
    engine::Task<bool> TryTipBox();
    bool TryFullAd();

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
