#pragma once
// The loader's side of the hot update: which game library a start loads, the switch a patch asks
// for, and the check of a patch's signature. Small on purpose: this code is never patched, so the
// key and the fall-back to the installed game live here.

#include "game/app/patch/GameBootstrap.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bootstrap {

// The game library's file name, beside the executable in a build tree, in ../lib/idiom-crossword
// once installed, and in a patch folder.
inline constexpr const char* kLibraryName = GAME_LIBRARY_FILE;
// The switch use_data_dir persists, in the data folder.
inline constexpr const char* kSwitchFile = "code-switch";
// What a patch declares, in its folder.
inline constexpr const char* kManifestFile = GAME_PATCH_MANIFEST;

// The processor ABI this executable runs as.
std::string ArchAbi();

// The data folder as the game picks it: --data-dir, else $XDG_DATA_HOME or ~/.local/share.
std::filesystem::path DataDir(int argc, char** argv);

// The installed game library: beside the executable, or ../lib/idiom-crossword.
std::filesystem::path InstalledLibrary(const std::filesystem::path& exeDir);

// The patch folder the switch names, if any.
std::optional<std::filesystem::path> SwitchedDir(const std::filesystem::path& dataDir);
// Records `codeDir` as where the next start takes its code from ("" returns to the installed game);
// an empty text on success, else why not.
std::string UseDataDir(const std::filesystem::path& dataDir, const std::string& codeDir);

// The version a patch folder's manifest declares; empty with `error` set when it has none.
std::string DeclaredVersion(const std::filesystem::path& codeDir, std::string& error);

// Ed25519 over exactly `data`; a key or signature of the wrong size is no match.
bool VerifyEd25519(std::string_view publicKey, std::string_view data, std::string_view signature);

// "a1b2..." to bytes; empty for a text that is not whole hex.
std::string FromHex(std::string_view hex);

} // namespace bootstrap
