#pragma once
// Keeps a label sharp on screens wider than the logical screen: it is drawn at a larger font size
// and scaled down by the same factor, once at start.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Text;
}

namespace game {

class TextSharper : public engine::Component {
public:
    float scaleValue = 2;
    engine::Handle<engine::Text> _text;

    void Start() override;
};

} // namespace game
