#pragma once
// The two small companions of a board: the bubble over a tapped locked cell, and the hint that
// flies from the bottom bar to the selected cell.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace game {

class EventBus;

class TipActor : public engine::Component {
public:
    engine::Handle<engine::GameObject> arrow;
    engine::Handle<engine::GameObject> description;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    // Shrinks away, then destroys the bubble.
    void Hide();
};

class HintBubble : public engine::Component {
public:
    static constexpr float kFlightSeconds = 0.75f;

    engine::Handle<EventBus> eventBus;
    engine::PrefabPtr aniTemplate;
    engine::Vector3 targerPos{};
    engine::Tween tween;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    void Arrive();
};

} // namespace game
