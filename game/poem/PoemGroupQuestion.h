#pragma once
// The lines of the board as one HUD group: slides in from above, reveals the other lines one
// character a second, pulses the solved line, and slides out again.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace engine {
class CanvasGroup;
}

namespace game {

class PoemTileItem;

class PoemGroupQuestion : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void Fields(engine::FieldVisitor& v) override;
    void Init();
    void Appear();
    void Disappear();
    void FadeInTipTileItem();
    void ShowEndCurLevelAni();
    void KillItemTween();

private:
    std::vector<PoemTileItem*> Cells() const;
};

} // namespace game
