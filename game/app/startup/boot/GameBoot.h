#pragma once
// The game's boot: one call from a made runtime to a running first scene. Its stages, in order,
// each run at most once a runtime (a second run of one is refused):
//   1. components  every component type and asset decoder the window files name; the asset layer
//                  over the packed bundles found from the executable's folder (or the project tree,
//                  or what the caller set up); the review showcases' types only when the review
//                  bundle is there, so a release install cannot make one.
//   2. hooks       the native host connected (the desktop host, a script, or the caller's), then
//                  every hook and host route a higher subsystem answers for a lower one: analytics,
//                  videos, the host bridge, the dialogs, the home screen, its parts, the account.
//                  Each is installed once; a second install (game/core/Hook.h) stops the boot.
//   3. UI root     the root canvas, the window layer and the event system.
//   4. guides      the first-play guides' monitor on the hub.
//   5. start-up    a plain start opens the loading screen, whose start-up takes the game to its
//                  first screen; a developer's start (windows, level) readies the host's callback
//                  object and the ads as the start-up would, then opens what it names.
// The game library's GameMain (launcher/game) reads the command line and calls this; tests and
// benches call it through tests/support/BootStages.h, naming the stages they need. Plain C types
// only: the executable loads the library and sees these types.

#include "game/app/patch/GameBootstrap.h"

#ifdef __cplusplus
extern "C" {
#endif

enum GameBootStage {
    kGameBootComponents = 1,
    kGameBootHooks = 2,
    kGameBootUiRoot = 4,
    kGameBootGuides = 8,
    kGameBootStartUp = 16,
    kGameBootAllStages = 31
};

enum GameBootResult {
    kGameBootOk = 0,
    // No assets, a stage that failed (a hook installed twice), a window that did not open.
    kGameBootFailed = 1,
    // A developer option the game cannot use (a host script, a level, an idiom).
    kGameBootBadOption = 2
};

// All zero is a plain start with the desktop host.
struct GameBootOptions {
    // GameBootStage bits; 0 runs every stage.
    unsigned stages;
    // No sound device (headless runs).
    int silent;
    // The caller set up the asset layer's source (tests): the boot only initialises it.
    int assetsReady;
    // The caller connected the native host (tests).
    int hostReady;
    // A developer's host script (host/ScriptedHost.h) instead of the desktop host; null for none.
    const char* hostScript;
    // Window files to open instead of the start-up, in order (--window).
    const char* const* windows;
    int windowCount;
    // A packaged level laid on the board window, for a player who took every gain up to it; 0 for none.
    int level;
    // Hidden cells then answered (of the first board the start-up opens when no level is given).
    int fill;
    // The idiom given to the windows that show one; null for none.
    const char* idiom;
    // The executable's loader calls; null in tests (the game's stand-ins answer).
    const struct GameBootstrap* bootstrap;
    // The game's version the library was built as; null keeps the built-in one.
    const char* version;
};

// A GameBootResult; the reason is logged (and on stderr).
int GameBoot(const GameBootOptions* options);

// The game library's own entries (launcher/game), which the executable looks up after dlopen.
struct GameLibraryInfo {
    unsigned entryVersion; // kGameEntryVersion it was built with
    const char* abi;       // the processor ABI it was built for
    const char* version;   // the game's version ("1.9.1")
};
const struct GameLibraryInfo* GameLibraryDescribe(void);
// The whole game: reads the command line, boots and runs the frame loop; the process's exit status.
int GameMain(int argc, char** argv, const struct GameBootstrap* bootstrap);

#ifdef __cplusplus
}
#endif
