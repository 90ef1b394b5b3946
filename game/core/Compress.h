#pragma once
// LZMA file compression: 5 property bytes, the original length as 8 bytes little-endian, then
// the LZMA-coded content. Every failure is logged as an error and answers false.

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

class Compress {
public:
    static constexpr std::string_view EXTENSION = ".7z";

    // Whether ".7z" occurs anywhere in the name.
    static bool IsCompressFile(std::string_view fileName);
    static std::string GetCompressFileName(std::string_view fileName);
    // The name with every ".7z" removed.
    static std::string GetDefaultFileName(std::string_view compressFileName);

    // With no output name, the input's name with ".7z" appended.
    static bool CompressFile(const std::string& inFile, const std::string& outFile = {});
    // With no output name, the input's name without ".7z".
    static bool DecompressFile(const std::string& inFile, const std::string& outFile = {});

    // The output replaces any old file only once it is complete, so a failure leaves the old one
    // and a shorter result keeps no tail of it. The input may be the output.
    static bool CompressFileLZMA(const std::filesystem::path& inFile, const std::filesystem::path& outFile);
    // Refuses streams that end early or whose dictionary would need more memory than a phone has.
    static bool DecompressFileLZMA(const std::filesystem::path& inFile, const std::filesystem::path& outFile);
};

} // namespace game
