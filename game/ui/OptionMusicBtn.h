#pragma once
// The settings row's view of the music switch: a picture of the current state and a caption
// that offers the opposite.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class OptionMusicBtn : public engine::Component {
public:
    static constexpr const char* CaptionOn = "关闭音乐";
    static constexpr const char* CaptionOff = "打开音乐";

    engine::SpritePtr spriteOn;
    engine::SpritePtr spriteOff;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Image> image;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override { OnMusicOptionChange(); }
    void OnMusicOptionChange();
};

} // namespace game
