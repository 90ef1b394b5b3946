// The game's executable. Until windows exist it runs the headless frame loop for a few
// seconds on the real clock.

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    engine::RuntimeOptions options;
    options.virtualTime = false;
    double seconds = 3;
    int frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--data-dir")
            options.dataDir = next();
        else if (a == "--cache-dir")
            options.cacheDir = next();
        else if (a == "--frames")
            frames = std::atoi(next().c_str());
        else if (a == "--seconds")
            seconds = std::atof(next().c_str());
        else if (a == "--headless")
            ;
        else {
            std::fprintf(stderr, "unknown option: %s\n", argv[i]);
            return 2;
        }
    }
    engine::Runtime runtime(options);
    engine::Logger::Get().SetFile((runtime.dataDir() / "game.log").string());
    if (frames >= 0) {
        runtime.RunFrames(frames);
    } else {
        std::printf("Idiom Crossword: no windows yet; running the headless frame loop for %.0f s\n", seconds);
        runtime.RunRealtime(seconds);
    }
    std::printf("ran %d frames\n", runtime.time().frameCount);
    return 0;
}
