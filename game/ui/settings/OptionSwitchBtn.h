#pragma once
// A settings row's view of an on/off switch: a picture of the current state and a caption that
// offers the opposite. The music and sound rows derive from it.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class OptionSwitchBtn : public engine::Component {
public:
    engine::SpritePtr spriteOn;
    engine::SpritePtr spriteOff;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Image> image;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void ShowState(bool on, const char* captionOn, const char* captionOff);
};

} // namespace game
