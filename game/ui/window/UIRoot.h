#pragma once
// The root of the UI: the parent of every window opened through UIManager and the input dispatcher
// that DisableTouch switches. One root per run; it survives scene loads.

#include "game/ui/window/DisableTouch.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

namespace engine {
class EventSystem;
}

namespace game {

class UIRoot : public engine::Component {
public:
    // The root that woke last; none before any has.
    static UIRoot* instance();

    engine::Handle<engine::RectTransform> gameUI;
    // A developer panel left in the scene; it never survives start-up.
    engine::Handle<engine::GameObject> DebugLayer;
    engine::Handle<engine::EventSystem> eventSystem;
    bool IsShowLogPlus = true;
    engine::Handle<engine::GameObject> logViewer;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // Blocks UI input until the scope is disposed.
    game::DisableTouch DisableTouch() { return game::DisableTouch(); }

    // Builds the UI scene: "UIRoot" (the screen canvas, scaled to the logical screen) with its window
    // parent "GameUI" (the part of the screen below the notch) and "EventSystem", and the black band
    // over the notch. Answers the root.
    static UIRoot* CreateScene();
};

} // namespace game
