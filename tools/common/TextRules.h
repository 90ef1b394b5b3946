#pragma once
// What an idiom and its reading may look like in our tables.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The UTF-8 characters of text, one string each; nullopt when text is not valid UTF-8.
std::optional<std::vector<std::string>> SplitUtf8(std::string_view text);

// CJK unified ideographs and extension A: the characters an idiom cell can show.
bool IsIdiomCodePoint(char32_t cp);

// One CJK character, as a board cell holds.
bool IsIdiomCharacter(std::string_view text);

// nullopt when idiom is four CJK characters, else what is wrong with it.
std::optional<std::string> IdiomProblem(std::string_view idiom);

// nullopt when pron is four pinyin syllables (tone marks, at most one each, on the vowel pinyin puts it on;
// a syllable without one reads in the neutral tone) separated by single spaces, else what is wrong with it.
std::optional<std::string> ReadingProblem(std::string_view pron);

} // namespace tools
