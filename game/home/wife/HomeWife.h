#pragma once
// One figure of the home screen's retinue strip: an invisible tap target that holds the loaded
// retainer figure, says a line through the strip's bubble and pops in when the retainer is new.

#include "game/ui/widgets/EmptyGrapic.h"

#include "engine/Handle.h"
#include "engine/Task.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

namespace game {

class TipBubble;

class HomeWife : public EmptyGrapic, public engine::IPointerClickHandler {
public:
    static constexpr engine::Vector3 kFigurePosition{0, -85, 0};
    static constexpr const char* kJoinEffectPath = "Assets/Res/UI/Effect/upgrade.prefab";
    // How far above the slot's centre the bubble's pivot sits.
    // The bubble's arrow rests on the figure's head, below the hint line and the step buttons.
    static constexpr float kBubbleRise = 125;
    static constexpr int kBubbleLineChars = 9;

    int WifeID = -1;
    engine::Handle<engine::GameObject> WifeObj;

    // Loads the retainer's figure under the slot and plays its idle clip.
    engine::Task<void> UpdateInfo(int id);
    void ShowBubble(TipBubble* bubble);
    // Hides the figure and pops it in with the join effect; ends once that has been started.
    engine::Task<void> NewInTeam();
    engine::Task<void> ShowUpgrade();
    // The figure's load has ended without a figure.
    bool figureFailed() const { return figureFailed_; }

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    bool figureFailed_ = false;
};

} // namespace game
