#pragma once
// A red-dot badge: lit while any of its kinds has a count above 0. It follows the store from its
// start to its destruction, also while its object is inactive.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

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
    void OnChanged(RedDotType kind);

private:
    engine::Subscription changed_;
};

} // namespace game
