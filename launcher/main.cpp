// The game's executable: a small loader. It picks the game library (a patch's, when one was switched
// to and it checks out, else the installed one), loads it with dlopen and hands it the command line
// and the loader's own calls (game/app/startup/boot/GameBoot.h).

#include "game/app/startup/boot/GameBoot.h"
#include "launcher/Bootstrap.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#ifndef IC_PATCH_PUBLIC_KEY
#define IC_PATCH_PUBLIC_KEY ""
#endif

namespace fs = std::filesystem;

namespace {

using DescribeFn = const GameLibraryInfo* (*)();
using MainFn = int (*)(int, char**, const GameBootstrap*);

// The loader's state for the calls it lends the game: plain C calls, which carry no context.
struct Loader {
    fs::path dataDir;
    std::vector<char*> argv;
    std::string abi = bootstrap::ArchAbi();
    std::string error;
};
Loader& TheLoader() {
    static Loader loader;
    return loader;
}

const char* GetArchAbi() {
    return TheLoader().abi.c_str();
}

const char* UseDataDir(const char* dataPath, const char* /*apkPath*/) {
    Loader& l = TheLoader();
    l.error = bootstrap::UseDataDir(l.dataDir, dataPath ? dataPath : "");
    return l.error.c_str();
}

void RestartApp() {
    std::fflush(nullptr);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    pid_t child = fork();
    if (child == 0) {
        // The new start comes a second later, once this process has ended and let go of its files.
        setsid();
        sleep(1);
        execv(exe.c_str(), TheLoader().argv.data());
        _exit(127);
    }
    // The game's objects live on the game's stack: nothing of it is unwound, the files are flushed.
    _exit(child < 0 ? 1 : 0);
}

int VerifyPatch(const unsigned char* data, size_t size, const unsigned char* signature, size_t signatureSize) {
    static const std::string key = bootstrap::FromHex(IC_PATCH_PUBLIC_KEY);
    return bootstrap::VerifyEd25519(key, std::string_view(reinterpret_cast<const char*>(data), size),
                                    std::string_view(reinterpret_cast<const char*>(signature), signatureSize));
}

struct Game {
    void* handle = nullptr;
    MainFn main = nullptr;
};

// Loads one library and checks it is a game this loader can run; `why` says what is wrong.
Game Open(const fs::path& library, const std::string& wantVersion, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(library, ec)) {
        why = "no library " + library.string();
        return {};
    }
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        why = std::string("it does not load: ") + (e ? e : "unknown");
        return {};
    }
    auto describe = reinterpret_cast<DescribeFn>(dlsym(handle, "GameLibraryDescribe"));
    auto main = reinterpret_cast<MainFn>(dlsym(handle, "GameMain"));
    const GameLibraryInfo* info = describe ? describe() : nullptr;
    if (!info || !main) why = "it is not a game library (no GameLibraryDescribe or GameMain)";
    else if (info->entryVersion != kGameEntryVersion)
        why = "its entry version is " + std::to_string(info->entryVersion) + ", this loader's " +
              std::to_string(kGameEntryVersion);
    else if (!info->abi || TheLoader().abi != info->abi)
        why = std::string("it is built for ") + (info->abi ? info->abi : "no ABI") + ", this process is " +
              TheLoader().abi;
    else if (!wantVersion.empty() && (!info->version || wantVersion != info->version))
        why = std::string("it reports version ") + (info->version ? info->version : "none") +
              ", its patch declared " + wantVersion;
    if (!why.empty()) {
        dlclose(handle);
        return {};
    }
    return Game{handle, main};
}

} // namespace

int main(int argc, char** argv) {
    Loader& loader = TheLoader();
    loader.dataDir = bootstrap::DataDir(argc, argv);
    loader.argv.assign(argv, argv + argc);
    loader.argv.push_back(nullptr);

    std::error_code ec;
    const fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    std::string note;
    Game game;
    fs::path codeDir;
    if (auto patch = bootstrap::SwitchedDir(loader.dataDir)) {
        std::string why, declared = bootstrap::DeclaredVersion(*patch, why);
        if (!declared.empty()) game = Open(*patch / bootstrap::kLibraryName, declared, why);
        if (game.main) codeDir = *patch;
        else note = "the patched game in " + patch->string() + " is not used: " + why + "; running the installed game";
    }
    if (!game.main) {
        const fs::path installed = bootstrap::InstalledLibrary(exeDir);
        std::string why;
        game = Open(installed, "", why);
        if (!game.main) {
            std::fprintf(stderr, "idiom-crossword: the installed game %s cannot run: %s\n", installed.c_str(),
                         why.c_str());
            return 1;
        }
        codeDir = installed.parent_path();
    }
    if (!note.empty()) std::fprintf(stderr, "idiom-crossword: %s\n", note.c_str());

    const std::string codeDirText = codeDir.string();
    GameBootstrap calls{};
    calls.entryVersion = kGameEntryVersion;
    calls.get_arch_abi = GetArchAbi;
    calls.use_data_dir = UseDataDir;
    calls.restartApp = RestartApp;
    calls.verify_patch = VerifyPatch;
    calls.startNote = note.empty() ? nullptr : note.c_str();
    calls.codeDir = codeDirText.c_str();
    // The library stays loaded to the end: its static objects go with the process.
    return game.main(argc, argv, &calls);
}
