#pragma once
// The loader's calls as the game sees them. The executable lends them at boot
// (GameBootOptions::bootstrap); without one (tests, the in-process runs) the stand-ins answer: the
// ABI this code was built for, a refused switch, a restart that only logs, and no key, so no patch
// verifies. Tests put their own in with Substitute.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct GameBootstrap;

namespace game {

class Bootstrap {
public:
    struct Calls {
        std::function<std::string()> abi;
        std::function<std::string(const std::string& dataPath, const std::string& apkPath)> useDataDir;
        std::function<void()> restart;
        std::function<bool(std::string_view data, std::string_view signature)> verify;
        // Where the running game's code came from; empty when not known.
        std::filesystem::path codeDir;
    };

    static std::string get_arch_abi();
    // Empty on success, else why the loader refused.
    static std::string use_data_dir(const std::string& dataPath, const std::string& apkPath);
    static void restartApp();
    static bool VerifyPatch(std::string_view data, std::string_view signature);
    static const std::filesystem::path& codeDir();

    // The boot hands over the executable's calls; null keeps the stand-ins.
    static void Connect(const GameBootstrap* loader);
    static void Substitute(Calls calls);

private:
    static Calls& calls();
};

} // namespace game
