#pragma once
// A red-dot badge: lit while any of its kinds has a count above 0. It follows the store from its
// start to its destruction, also while its object is inactive.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/core/Event.h"

#include <vector>

namespace engine {
class Image;
}

namespace game {

enum class RedDotType;

class RedDotUI : public engine::Component {
public:
    engine::Handle<engine::Image> redDot;
    // RedDotType values.
    std::vector<int> keys;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    void OnChanged(RedDotType kind);

private:
    Event<RedDotType>::Id subscription_ = 0;
};

} // namespace game
