#pragma once
// Character classes for line breaking: CJK text breaks between any two characters, Latin text
// at spaces; closing punctuation never starts a line and opening punctuation never ends one.

namespace engine {

// Ideographs, kana, hangul, CJK symbols and full-width forms (and emoji): a line may break
// before and after each of them.
bool IsBreakableEverywhere(char32_t cp);
// Spaces that separate words; a line may break after them, and they hang at a line's end.
bool IsBreakingSpace(char32_t cp);
// Closing punctuation (，。！？；：、）》」』 ...): it moves down with the character before it.
bool CannotStartLine(char32_t cp);
// Opening punctuation (（《「『 ...): it moves down with the character after it.
bool CannotEndLine(char32_t cp);

} // namespace engine
