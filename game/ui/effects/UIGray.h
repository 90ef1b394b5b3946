#pragma once
// Grays every graphic under a control while the control is not interactable. Each graphic's own
// material is remembered and given back, so a label's emoji material survives the gray-out.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Texture.h"

#include <map>

namespace engine {
class Graphic;
class Selectable;
} // namespace engine

namespace game {

class UIGray : public engine::Component {
public:
    engine::MaterialPtr grayMat;
    engine::Handle<engine::Selectable> ui;
    bool old = false;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    bool found_ = false;
    std::map<const engine::Graphic*, engine::MaterialPtr> own_;
};

} // namespace game
