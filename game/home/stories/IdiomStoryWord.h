#pragma once
// One character slot of a story cell: the character's chip picture, bright when owned (or the
// story finished) and faint otherwise, a badge with the extra copies ("+1" for two) and a red
// point while the chip is new.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class IdiomStoryWord : public engine::Component {
public:
    static constexpr float DimAlpha = 0.2f;

    engine::Handle<engine::Image> Word;
    engine::Handle<engine::GameObject> RedPoint;
    engine::Handle<engine::GameObject> Count;
    engine::Handle<engine::Text> CountText;
    engine::Handle<engine::Image> BG;
    engine::SpritePtr OpenSprite;
    engine::SpritePtr CloseSprite;

    bool IsHave = false;
    int WordCount = 0;

    static std::string SmallWordPath(int storyId, int k);

    void Fields(engine::FieldVisitor& v) override;
    // Sets the state at once; the picture follows once loaded.
    void UpdateInfo(int storyId, int k, bool finished);

private:
    int chipIdx_ = 0;
};

} // namespace game
