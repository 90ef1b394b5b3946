// A stand-in game library for the loader's tests: it reports what it was built as (entry version,
// ABI, game version), prints what the loader handed it, and on "--restart-once" asks the loader
// for one restart.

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
    std::string data;
    bool restartOnce = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) data = argv[i + 1];
        if (std::strcmp(argv[i], "--restart-once") == 0) restartOnce = true;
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
