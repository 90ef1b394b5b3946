#pragma once
// Spreads the colour of its object's graphic to every other graphic under the object.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Graphic;
}

namespace game {

class UIColor : public engine::Component {
public:
    engine::Color old = engine::Color::White();
    engine::Handle<engine::Graphic> canvasRenderer;

    void Awake() override;
    void OnEnable() override { old = engine::Color::White(); }
    void LateUpdate() override;
};

} // namespace game
