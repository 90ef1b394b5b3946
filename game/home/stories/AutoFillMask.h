#pragma once
// A story's banner picture shown quarter by quarter: the banner is cut into four upright strips,
// strip k standing for the story's k-th chip, and only the strips owned are drawn (the mask's
// red, green, blue and alpha are strips 1 to 4, 1 shown and 0 hidden). The picture is loaded only
// once some strip shows.

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace game {

class AutoFillMask : public engine::Graphic {
public:
    engine::SpritePtr sprite;
    engine::Color mask{0, 0, 0, 0};

    static std::string BannerPath(int storyId);

    void Fields(engine::FieldVisitor& v) override;
    engine::TexturePtr mainTexture() const override { return sprite ? sprite->texture : nullptr; }

    void ShowSelectPart(bool q1, bool q2, bool q3, bool q4);
    bool Shows(int quarter) const;
    bool NeedLoadImage() const { return needLoadImage_; }
    // Loads the story's banner when some strip shows; a story with no chip keeps its picture.
    void ChangeImage(int storyId);
    // The story whose banner was asked for last (0 for none).
    int loadedStory() const { return loadedStory_; }

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    bool needLoadImage_ = false;
    int loadedStory_ = 0;
};

} // namespace game
