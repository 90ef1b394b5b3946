#pragma once
// UTF-8 at the edges, code points inside the text engine. Labels count characters as code
// points: a cut "after n characters" never splits a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes `text` into `out` (cleared first). Invalid or truncated sequences, overlong forms,
// surrogates and values past U+10FFFF each become one U+FFFD.
void DecodeUtf8(std::string_view text, std::u32string& out);
std::u32string DecodeUtf8(std::string_view text);

// Appends the encoding of one code point (U+FFFD for a value that is not a scalar value).
void AppendUtf8(char32_t cp, std::string& out);
std::string EncodeUtf8(std::u32string_view text);

// The number of code points, counted as DecodeUtf8 counts them.
size_t Utf8Length(std::string_view text);
// The first `count` code points of `text`, as its original bytes.
std::string_view Utf8Prefix(std::string_view text, size_t count);

} // namespace engine
