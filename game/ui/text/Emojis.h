#pragma once
// The emoji sprites of rich labels: emoji N of "[e:N]" is sprite N. All lie on one atlas picture;
// the sprite list is a JSON sheet beside it, {"sprites": [{"name": "smile", "rect": [x, y, w, h]}]}
// in atlas pixels from the top-left corner.

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/render/Texture.h"

#include <vector>

namespace game {

class Emojis : public engine::Component {
public:
    engine::TexturePtr atlas;
    std::shared_ptr<engine::TextAsset> sheet;

    void Fields(engine::FieldVisitor& v) override;

    // Built from the atlas and its sheet at the first use; a sheet entry outside the atlas is
    // logged and its id shows no emoji.
    const std::vector<engine::SpritePtr>& emojis();
    // Sprites given directly, instead of the sheet.
    void SetEmojis(std::vector<engine::SpritePtr> sprites);

    // The sprite for an id; none outside the list.
    engine::SpritePtr At(int64_t id);

private:
    void Build();
    bool built_ = false;
    std::vector<engine::SpritePtr> emojis_;
};

} // namespace game
