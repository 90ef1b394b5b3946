#pragma once
// Window files in the writer's form: each file is loaded as the game loads it (every component
// type registered, assets from the project tree), its tree built without waking anything, and
// written back with PrefabToJson and WindowFileText. A file whose loading logs a warning or an
// error is not rewritten: its text would lose whatever the loader passed over.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace prefabfmt {

// Every component a window file may name, and the engine's asset decoders.
void RegisterGameComponents();

struct FormattedFile {
    std::string text;                // the file in the writer's form
    nlohmann::ordered_json fullTree; // every member of the loaded tree, to compare trees by
};

// The window file `text` found at `projectPath` (assets load through the current asset source);
// none (reason in `error`) when it does not load cleanly or its writer's form would not load to
// the same tree.
std::optional<FormattedFile> FormatWindowFile(const std::string& text, const std::string& projectPath,
                                              std::string& error);

// The full tree of window-file text, as FormattedFile::fullTree; none (reason in `error`) when it
// does not load cleanly.
std::optional<nlohmann::ordered_json> FullTreeOf(const std::string& text, const std::string& projectPath,
                                                 std::string& error);

} // namespace prefabfmt
