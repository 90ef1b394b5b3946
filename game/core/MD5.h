#pragma once
// The digest that names cached downloads after their URL.

#include <string>
#include <string_view>

namespace game::MD5 {

// 32 lower-case hex digits. Each UTF-16 unit of the text is one message byte, so Latin-1 text
// (every URL) hashes as its Latin-1 bytes: the standard MD5. A unit above U+00FF also ORs its
// high byte into the next byte of the same 32-bit little-endian word; in the word's last byte,
// or on the text's last unit, the high byte is lost.
std::string CalcMD5(std::string_view text);

} // namespace game::MD5
