/*
 * Puts JSON text on disk, making the parent folders before the write, and answers false on
 * failure.
 */
#include "game/core/JsonFileWriter.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <system_error>

namespace game {

void JsonFileWriter::LogFailure(std::string_view operation, std::string_view what) {
    engine::LogError("JsonFileWriter." + std::string(operation) + ": " + std::string(what));
}

bool JsonFileWriter::WriteText(const std::filesystem::path& fileName, const std::string& text) {
    // A path that ends in a separator, such as "save/", has no file name and is refused too.
    if (fileName.empty() || !fileName.has_filename()) {
        LogFailure("WriteToFile", "no file name in \"" + fileName.string() + "\"");
        return false;
    }
    try {
        // A bare name such as "a.json" has no parent, so no folder is made.
        if (fileName.has_parent_path()) std::filesystem::create_directories(fileName.parent_path());
    } catch (const std::exception& e) {
        LogFailure("WriteToFile", e.what());
        return false;
    }
    // Logs its own failure.
    return engine::WriteFileAtomic(fileName, text);
}

} // namespace game
