#pragma once
// The badge on the hint button with the number of hints held; it widens with the digits.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

class HintCount : public engine::Component {
public:
    int baseSize = 25;
    int stepSize = 10;
    engine::Handle<engine::RectTransform> bgRect;
    engine::Handle<engine::Text> label;

    void Fields(engine::FieldVisitor& v) override;
    void SetCount(int count);
};

} // namespace game
