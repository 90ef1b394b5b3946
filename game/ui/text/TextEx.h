#pragma once
// The label of nearly every screen: the UI text with emoji written as "[e:N]" (sprite N of its
// Emojis), a two-colour vertical gradient, a fake bold and up to two outline rings.
//
// The emoji markup is rewritten into the text itself as "<quad size=S id=N>" (S follows the font size
// and emojiScale), so reading the text back gives the quad tags. The engine's text mesh has one quad
// per code point, so the tag's first character is the emoji's quad. A quad tag whose id is not one of
// the sprites, or does not fit 32 bits, keeps its square empty.

#include "game/ui/text/Emojis.h"

#include "engine/Handle.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class TextEx : public engine::Text {
public:
    bool m_UseColor2 = false;
    engine::Color m_Color2 = engine::Color::White(); // the glyphs' lower edge
    bool isBold = false;
    // The bold copies' offset, and the extra outline width of a bold label.
    static constexpr float bold = 0.5f;
    float outline1 = 0; // 0 or less: no rings at all
    engine::Color outlineColor1{0, 0, 0, 1};
    float outline2 = 0; // only with an inner ring
    engine::Color outlineColor2{0, 0, 0, 1};
    bool emoji = false;
    engine::Handle<Emojis> emojis;
    float emojiScale = 1;
    static constexpr float ox[8] = {-0.71f, -1, -0.71f, 0, 0.71f, 1, 0.71f, 0};
    static constexpr float oy[8] = {-0.71f, 0, 0.71f, 1, 0.71f, 0, -0.71f, -1};
    bool inited = false;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    // "{0}", "{1}", … replaced by the arguments ("{{" and "}}" for braces); on any formatting
    // failure, the format text itself.
    static std::string Format_Try(std::string_view format, const std::vector<std::string>& args);

    // The text after the emoji rewrite, for a label with `spriteCount` emoji at this quad size.
    static std::string RewriteEmoji(std::string_view text, size_t spriteCount, int quadSize);
    int EmojiSize() const;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void OnVerticesDirty();
    size_t SpriteCount();
    void ApplyEmoji(std::vector<engine::UIVertex>& stream);
    void ApplyEffects(std::vector<engine::UIVertex>& stream) const;
};

} // namespace game
