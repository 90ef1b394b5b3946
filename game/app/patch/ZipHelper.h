#pragma once
// Unpacks a patch archive. Downloaded archives are outside input even when signed, so an archive
// is taken whole or not at all: a name that is absolute, steps up with "..", or lands outside the
// folder once resolved, a symbolic link, a damaged entry, or more entries or bytes than the caps
// refuse the archive. Data is copied in small blocks, so memory stays flat whatever the size.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace game {

struct UnzipLimits {
    uint64_t maxBytes = uint64_t{1} << 30; // unpacked, all entries together
    int64_t maxEntries = 20'000;
};

struct UnzipResult {
    bool ok = false;
    std::string error; // why the archive was refused
    int64_t files = 0;
    uint64_t bytes = 0;
};

class ZipHelper {
public:
    static constexpr size_t kBlockBytes = 2048;

    // An archive held in memory.
    static UnzipResult UnZipBytes(std::string_view zipedContent, const std::string& strDirectory,
                                  const std::string& password, bool overWrite, const UnzipLimits& limits = {});
    // An archive file.
    static UnzipResult UnZip(const std::string& zipedFile, const std::string& strDirectory,
                             const std::string& password, bool overWrite, const UnzipLimits& limits = {});
};

} // namespace game
