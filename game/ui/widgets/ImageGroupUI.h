#pragma once
// Shows one of a set of sprites on an image, picked by index.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Texture.h"

#include <vector>

namespace engine {
class Image;
}

namespace game {

class ImageGroupUI : public engine::Component {
public:
    engine::Handle<engine::Image> image;
    int idxOffset = 0;
    std::vector<engine::SpritePtr> images;
    bool nativeSize = false;

    void Fields(engine::FieldVisitor& v) override;
    // An index out of range is logged and shows the first or last sprite.
    void SetImage(int idx);
    void SetImage(engine::SpritePtr sprite);
};

} // namespace game
