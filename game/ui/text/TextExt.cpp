/*
 * Fits a text to a label by asking the engine how many characters would show, first for the whole
 * text and then for ever shorter prefixes with "..." added.
 */
#include "game/ui/text/TextExt.h"

#include "engine/Object.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"

namespace game {

void TextExt::SetTextWithEllipsis(engine::Text* label, const std::string& text) {
    if (!label) throw engine::MissingObjectError("SetTextWithEllipsis on no label");
    int visible = engine::Text::VisibleCharacterCount(*label, text);
    size_t length = engine::Utf8Length(text);
    if (visible >= 0 && static_cast<size_t>(visible) >= length) {
        label->SetText(text);
        return;
    }
    if (visible < 1) {
        label->SetText("");
        return;
    }
    // The count that fits without dots is the upper limit for the prefix. If 7 of 9 characters
    // show, 7 plus dots is tried, then 6, so the first success is the longest. Working on code
    // points never splits a UTF-8 sequence.
    std::u32string prefix = engine::DecodeUtf8(engine::Utf8Prefix(text, static_cast<size_t>(visible)));
    while (!prefix.empty()) {
        std::string candidate = engine::EncodeUtf8(prefix) + "...";
        prefix.pop_back();
        int fits = engine::Text::VisibleCharacterCount(*label, candidate);
        if (fits >= 0 && static_cast<size_t>(fits) >= engine::Utf8Length(candidate)) {
            label->SetText(std::move(candidate));
            return;
        }
    }
    label->SetText("");
}

} // namespace game
