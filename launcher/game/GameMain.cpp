// The game library's entries, which the executable (launcher/main.cpp) calls after loading it:
// GameMain reads the command line, opens the window (or runs headless), boots the game
// (game/app/startup/boot/GameBoot.h) and runs the frame loop.

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Png.h"
#include "engine/ui/UISystem.h"
#include "game/app/startup/boot/GameBoot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// SDL's own process state goes last, after everything that used it.
struct SdlShutdown {
    ~SdlShutdown() {
        IMG_Quit();
        SDL_Quit();
    }
};

bool SaveScreenshot(engine::RenderDevice& device, const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!device.ReadPixels(rgba, w, h)) {
        engine::LogError("screenshot: no frame was drawn");
        return false;
    }
    return engine::SavePng(path, rgba, w, h);
}

// The developer's board options, taken out of the command line before the engine reads it:
// "--level N" lays level N on the board window, "--fill K" then plays its first K hidden cells (on
// a plain start, those of the first board the start-up opens).
struct BoardOptions {
    std::optional<int> level;
    int fill = 0;
};

bool TakeBoardOptions(std::vector<char*>& args, BoardOptions& out, std::string& error) {
    for (size_t i = 1; i < args.size();) {
        bool isLevel = std::strcmp(args[i], "--level") == 0, isFill = std::strcmp(args[i], "--fill") == 0;
        if (!isLevel && !isFill) {
            ++i;
            continue;
        }
        int value = 0;
        const char* text = i + 1 < args.size() ? args[i + 1] : "";
        auto end = text + std::strlen(text);
        auto [ptr, ec] = std::from_chars(text, end, value);
        if (ec != std::errc() || ptr != end || *text == '\0' || value < (isLevel ? 1 : 0)) {
            error = std::string(args[i]) + (isLevel ? " wants a level number" : " wants a number of cells");
            return false;
        }
        if (isLevel) out.level = value;
        else out.fill = value;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    return true;
}

// A developer option with one text value, "--NAME VALUE", taken out of the command line; the last
// one given wins. `what` says what the value should be, for the message when it is missing.
bool TakeTextOption(std::vector<char*>& args, const char* name, const char* what, std::string& out,
                    std::string& error) {
    for (size_t i = 1; i < args.size();) {
        if (std::strcmp(args[i], name) != 0) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size() || *args[i + 1] == '\0') {
            error = std::string(name) + " wants " + what;
            return false;
        }
        out = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    return true;
}

} // namespace

#ifndef IC_GAME_VERSION
#error "IC_GAME_VERSION names the version this library is built as"
#endif
#ifndef IC_ARCH_ABI
#error "IC_ARCH_ABI names the ABI this library is built for"
#endif

extern "C" __attribute__((visibility("default"))) const GameLibraryInfo* GameLibraryDescribe(void) {
    static const GameLibraryInfo info{kGameEntryVersion, IC_ARCH_ABI, IC_GAME_VERSION};
    return &info;
}

extern "C" __attribute__((visibility("default"))) int GameMain(int argc, char** argv,
                                                               const GameBootstrap* bootstrap) {
    // Pictures, glyph pages and bundle members are blocks of megabytes; served from the heap rather
    // than a fresh mapping each, freed blocks are reused instead of faulted in anew (a tenth of
    // a start's time).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    std::string error;
    std::vector<char*> args(argv, argv + argc);
    BoardOptions board;
    std::string hostScript, idiom;
    if (!TakeBoardOptions(args, board, error) ||
        !TakeTextOption(args, "--script", "a host script file", hostScript, error) ||
        !TakeTextOption(args, "--idiom", "an idiom", idiom, error)) {
        std::fprintf(stderr, "idiom-crossword: %s\n", error.c_str());
        return 2;
    }
    engine::LaunchOptions launch = engine::ParseLaunchOptions(static_cast<int>(args.size()), args.data(), error);
    if (!error.empty()) {
        std::fprintf(stderr, "idiom-crossword: %s\n\n%s", error.c_str(), engine::LaunchUsage());
        return 2;
    }
    if (launch.help) {
        std::printf("%s  --level N               lay level N on the board window (on the home screen: the player\n"
                    "                          on level N with every gain up to it; on the judge window: that player)\n"
                    "  --fill K                then play its first K hidden cells (without --level:\n"
                    "                          those of the first board the start-up opens)\n"
                    "  --script FILE           the native host answers from this script\n"
                    "  --idiom WORD            the idiom given to the windows that show one (Common/WordDetail)\n",
                    engine::LaunchUsage());
        return 0;
    }

    SdlShutdown sdlShutdown;
    engine::OffscreenRenderDevice offscreen; // outlives the runtime: the UI may point at it to the end

    engine::RuntimeOptions options;
    options.virtualTime = launch.frames.has_value(); // counted frames are reproducible frames
    options.dataDir = launch.dataDir;
    options.cacheDir = launch.cacheDir;
    engine::Runtime runtime(options);
    engine::Logger::Get().SetFile((runtime.dataDir() / "game.log").string());
    engine::LogInfo(std::string("game " IC_GAME_VERSION " (" IC_ARCH_ABI ") from ") +
                    (bootstrap && bootstrap->codeDir ? bootstrap->codeDir : "an unknown folder"));

    auto& screen = engine::Screen::Get();
    if (launch.screen) {
        screen.width = launch.screen->x;
        screen.height = launch.screen->y;
    }
    screen.safeArea = launch.safeArea.value_or(
        engine::Rect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)});
    auto& ui = engine::UISystem::Get();

    std::unique_ptr<engine::WindowHost> window;
    if (!launch.headless) {
        window = engine::WindowHost::Open("Idiom Crossword", error);
        if (!window)
            std::fprintf(stderr, "idiom-crossword: cannot open a window (%s); running headless\n",
                         error.c_str());
    }
    // A plain start runs the game's start-up from its loading screen; --window and --level open
    // what they name instead. The boot says why it stopped.
    std::vector<const char*> windows;
    for (const auto& path : launch.windows)
        windows.push_back(path.c_str());
    GameBootOptions boot{};
    boot.silent = !window;
    boot.hostScript = hostScript.c_str();
    boot.windows = windows.data();
    boot.windowCount = static_cast<int>(windows.size());
    boot.level = board.level.value_or(0);
    boot.fill = board.fill;
    boot.idiom = idiom.empty() ? nullptr : idiom.c_str();
    boot.bootstrap = bootstrap;
    boot.version = IC_GAME_VERSION;
    if (int status = GameBoot(&boot); status != kGameBootOk) return status;

    // Headless, the software renderer costs tens of milliseconds a frame: only the saved frame is
    // drawn, the others are laid out on the null device.
    bool drawSavedFrameOnly = !window && !launch.screenshot.empty();
    if (launch.frames) {
        if (drawSavedFrameOnly && *launch.frames > 0) {
            runtime.RunFrames(*launch.frames - 1);
            ui.SetDevice(&offscreen);
            runtime.RunFrames(1);
        } else {
            runtime.RunFrames(*launch.frames);
        }
    } else if (window) {
        runtime.RunRealtime(launch.seconds.value_or(-1));
    } else {
        double seconds = launch.seconds.value_or(3);
        if (!launch.seconds) std::printf("headless with no --frames or --seconds: running %.0f s\n", seconds);
        runtime.RunRealtime(seconds);
        if (drawSavedFrameOnly) {
            ui.SetDevice(&offscreen);
            ui.Render();
        }
    }
    std::printf("ran %d frames\n", runtime.time().frameCount);

    int status = 0;
    if (!launch.screenshot.empty()) {
        engine::RenderDevice& device =
            window ? window->device() : static_cast<engine::RenderDevice&>(offscreen);
        if (SaveScreenshot(device, launch.screenshot))
            std::printf("screenshot: %s\n", launch.screenshot.c_str());
        else
            status = 1;
    }
    window.reset();
    return status;
}
