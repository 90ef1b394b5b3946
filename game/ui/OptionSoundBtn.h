#pragma once
// The settings row's view of the sound effects switch: a picture of the current state and a caption
// that offers the opposite.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class OptionSoundBtn : public engine::Component {
public:
    static constexpr const char* CaptionOn = "关闭音效";
    static constexpr const char* CaptionOff = "打开音效";

    engine::SpritePtr spriteOn;
    engine::SpritePtr spriteOff;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Image> image;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override { OnSoundOptionChange(); }
    void OnSoundOptionChange();
};

} // namespace game
