#pragma once
// The patch: asked for by the login code's patch check, it decides by version whether the server's
// patch is newer, downloads the archive and its signature with the loading bar's progress, has the
// loader check the signature, unpacks into a staging folder beside the patch folder, checks what
// the archive declares, and only then puts the staged folder in place of the patch folder and asks
// the loader to take the code from there at the next start. Any failure leaves the running code
// and the earlier patch as they were. Results: -1 no update, 1 the patch is ready, 0 it failed.

#include "game/app/patch/ZipHelper.h"

#include "engine/Task.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class VersionUpdator {
public:
    static constexpr const char* kZipPattern = "/VersionPatch_{0}.zip";
    static constexpr int kPollMs = 33;
    // The one archive of game code a patch carries for this process.
    static std::string InnerArchiveName(const std::string& abi);

    struct Limits {
        uint64_t maxDownload = uint64_t{256} << 20;
        uint64_t maxSignature = 1024;
        UnzipLimits unzip;
        // A download that receives nothing for this long is given up.
        double stallMs = 30'000;
    };

    static VersionUpdator& Instance();

    std::string zipPath;
    std::string updateVersion;
    int updateCode = 0;
    bool isDone = false;
    Limits limits;

    // "1.9.1" -> 191: the dots dropped, the digits read as one number; none for a text that is not
    // digits and dots or does not fit.
    static std::optional<int> VersionCode(std::string_view version);

    engine::Task<int> CheckUpdate(std::string versionUrlRoot, std::string version);
    engine::Task<int> StartUpdate();
    engine::Task<int> PreparePatch();
    void Restart();
    // False, with the failure logged, when something could not go.
    static bool DeleteDirectory(const std::filesystem::path& target_dir);

    // The patch folder the code loads from after a switch, its staging folder, the downloaded
    // archive, and the engine's code-data cache (only what is derived from the code).
    static std::filesystem::path savePath();
    static std::filesystem::path stagingPath();
    static std::filesystem::path downloadPath();
    static std::filesystem::path codeCachePath();

private:
    engine::Task<bool> Download(std::string url, std::filesystem::path file, uint64_t maxBytes, bool showProgress,
                                std::string* into);
    int Switch(const std::filesystem::path& archive, const std::string& signature);
    void Clean();
};

} // namespace game
