#pragma once
// Project paths ("Assets/Res/UI/Common/panel.png"): forward slashes, relative to the project root.
// Every path that comes from a file we did not write (bundle tables, zip entry names) is checked
// before use, so none can reach outside the folder it is meant for.

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// True for a non-empty relative path of plain segments: no leading '/', no "." or ".." segment,
// no empty segment, no backslash, no drive letter, no control characters.
bool IsSafeProjectPath(std::string_view path);

// "png" for "a/b/c.PNG": the lower-cased text after the last dot of the last segment; empty if none.
std::string PathExtension(std::string_view path);
// "c" for "a/b/c.png".
std::string PathStem(std::string_view path);
// "a/b/c.svg" for ("a/b/c.png", "svg"); the path itself when it has no extension.
std::string WithExtension(std::string_view path, std::string_view extension);

// "Texture" for typeid(engine::Texture): kinds named the way log lines and tables spell them.
std::string KindName(const std::type_info& kind);

} // namespace engine
