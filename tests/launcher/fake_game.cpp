// A stand-in game library for the loader's tests: it reports what it was built as (entry version,
// ABI, game version), prints what the loader handed it, on "--restart-once" asks the loader for
// one restart, and on "--verify FILE" has the loader check a patch's signature.

#include "game/app/startup/boot/GameBoot.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" __attribute__((visibility("default"))) const GameLibraryInfo* GameLibraryDescribe(void) {
    static const GameLibraryInfo info{FAKE_ENTRY, FAKE_ABI, FAKE_VERSION};
    return &info;
}

extern "C" __attribute__((visibility("default"))) int GameMain(int argc, char** argv, const GameBootstrap* loader) {
    std::string data, verify;
    bool restartOnce = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) data = argv[i + 1];
        if (std::strcmp(argv[i], "--verify") == 0 && i + 1 < argc) verify = argv[i + 1];
        if (std::strcmp(argv[i], "--restart-once") == 0) restartOnce = true;
    }
    // "--verify FILE": the loader's check of FILE against FILE.sig, with the key built into it.
    if (!verify.empty()) {
        auto read = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), {});
        };
        const std::string bytes = read(verify), sig = read(verify + ".sig");
        int ok = loader->verify_patch(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                      reinterpret_cast<const unsigned char*>(sig.data()), sig.size());
        std::printf("verified %d\n", ok);
        return 0;
    }
    std::string line = std::string("fake game ") + FAKE_VERSION + " from " + (loader->codeDir ? loader->codeDir : "?") +
                       " abi " + loader->get_arch_abi();
    std::printf("%s\n", line.c_str());
    std::ofstream(data + "/fake-runs.txt", std::ios::app) << line << '\n';
    if (restartOnce && !std::filesystem::exists(data + "/restarted")) {
        std::ofstream(data + "/restarted") << "once";
        loader->restartApp();
        std::printf("restartApp returned\n");
        return 3;
    }
    return 0;
}
