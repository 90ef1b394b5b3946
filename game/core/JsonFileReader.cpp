/*
 * Fetches a file's text for the JSON reader, keeping an absent file, which is quiet, apart from
 * one that is there but cannot be used, which is logged.
 */
#include "game/core/JsonFileReader.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <system_error>

namespace game {

void JsonFileReader::LogFailure(std::string_view operation, std::string_view what) {
    engine::LogError("JsonFileReader." + std::string(operation) + ": " + std::string(what));
}

std::optional<std::string> JsonFileReader::ReadText(const std::filesystem::path& fileName) {
    if (fileName.empty()) return std::nullopt;
    std::error_code ec;
    // The error_code overload reports through ec instead of throwing; a missing path gives a
    // status that exists() denies.
    auto status = std::filesystem::status(fileName, ec);
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) {
        LogFailure("ReadFromFile", fileName.string() + " is not a file");
        return std::nullopt;
    }
    auto text = engine::ReadFile(fileName);
    if (!text) LogFailure("ReadFromFile", "cannot read " + fileName.string());
    return text;
}

} // namespace game
