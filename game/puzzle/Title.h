#pragma once
// A screen's title: one of its group's pictures, or a line of outlined text.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class ImageGroupUI;

class Title : public engine::Component {
public:
    engine::Handle<ImageGroupUI> ig;
    engine::Handle<engine::GameObject> textGroup;
    engine::Handle<engine::Text> strokeLabel; // the outline copy under the text
    engine::Handle<engine::Text> textLanel;

    void Fields(engine::FieldVisitor& v) override;
    // Picture `num` of the group; the text goes.
    void SetText(int num);
    // The text on both copies; the picture goes.
    void SetText(const std::string& text);
};

} // namespace game
