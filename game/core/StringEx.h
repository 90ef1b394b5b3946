#pragma once
// Text helpers. Texts are UTF-8; "no text" is a null C string, and gives the same answers as
// the empty text.

#include <string>
#include <string_view>

namespace game::StringEx {

bool IsNullOrEmpty(std::string_view text);
bool IsNullOrEmpty(const char* text);
// White space as Unicode defines it (ideographic space U+3000 included, zero-width space not).
bool IsNullOrWhiteSpace(std::string_view text);
bool IsNullOrWhiteSpace(const char* text);

// Display width counted over UTF-16 units: 1 for U+0001..U+007E and for half-width forms
// U+FF60..U+FF9F, 2 for anything else, so a character beyond U+FFFF (two units) counts 4.
int LenfthOfChar(std::string_view text);
int LenfthOfChar(const char* text);

// UTF-16 units of a UTF-8 text; each ill-formed sequence (its longest valid prefix) becomes
// one U+FFFD.
std::u16string ToUtf16(std::string_view text);

} // namespace game::StringEx
