#pragma once
// The run's progress bar: right answers out of 21.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class JudgeBar : public engine::Component {
public:
    engine::Handle<engine::Image> ThisSlider; // filled horizontally, 0..1
    engine::Handle<engine::Text> ProText;

    void Fields(engine::FieldVisitor& v) override;
    void UpdateInfo(bool animate);
    float value() const;
};

} // namespace game
