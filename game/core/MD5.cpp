/*
 * Packs text into one byte per UTF-16 unit, hashes those bytes with OpenSSL's MD5 and writes the
 * digest as lower-case hex.
 */
#include "game/core/MD5.h"

#include "game/core/StringEx.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

namespace game::MD5 {

namespace {

constexpr char hex_chr[] = "0123456789abcdef";

std::vector<unsigned char> MessageBytes(std::string_view text) {
    std::u16string units = StringEx::ToUtf16(text);
    std::vector<unsigned char> bytes(units.size(), 0);
    for (size_t i = 0; i < units.size(); ++i) {
        // OR rather than assignment, because the previous unit may have left its high byte here:
        // units 0x0141, 0x0002 give bytes 0x41, 0x03.
        bytes[i] |= static_cast<unsigned char>(units[i] & 0xFF);
        if (i % 4 != 3 && i + 1 < units.size()) bytes[i + 1] |= static_cast<unsigned char>(units[i] >> 8);
    }
    return bytes;
}

} // namespace

std::string CalcMD5(std::string_view text) {
    std::vector<unsigned char> message = MessageBytes(text);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(message.data(), message.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first, so byte 0xAF becomes "af".
        hex += hex_chr[digest[i] >> 4];
        hex += hex_chr[digest[i] & 0x0F];
    }
    return hex;
}

} // namespace game::MD5
