/*
 * String helpers for project paths, plus one that shortens C++ type names for display. None of
 * them touches the disk: the check judges only the text, and the others cut at the last slash and
 * dot. A dot in a folder name therefore never counts as an extension.
 */
#include "engine/assets/ProjectPath.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace engine {

bool IsSafeProjectPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // `<=` gives a trailing slash one more round: for "a/", start reaches 2, the size, and the
    // empty segment found there is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    for (unsigned char c : path)
        if (c == '\\' || c == ':' || c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string PathExtension(std::string_view path) {
    auto slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = file.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string ext(file.substr(dot + 1));
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::string PathStem(std::string_view path) {
    auto slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = file.rfind('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

std::string WithExtension(std::string_view path, std::string_view extension) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    // In "a.b/c" the last dot lies before the slash, so the path comes back unchanged.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(path);
    return std::string(path.substr(0, dot + 1)) + std::string(extension);
}

std::string KindName(const std::type_info& kind) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : kind.name();
    // The demangled buffer comes from malloc and is freed only after `name` has copied it; freeing
    // null does nothing.
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

} // namespace engine
