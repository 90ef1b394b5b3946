#pragma once
// The hint that flies from the bottom bar to the selected cell and bursts there.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/tween/Tween.h"

namespace game {

class EventBus;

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
