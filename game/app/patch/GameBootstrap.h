#pragma once
// Plain C: the executable and the game library both see this table.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// What the executable (launcher/) lends the game it loaded: the loader's own calls, which a patch
// cannot replace. The game's code lives in a shared library the executable loads with dlopen.
enum { kGameEntryVersion = 1 };
// The game library's file name (installed, and in a patch folder), and what a patch declares
// about itself, in its folder.
#define GAME_LIBRARY_FILE "libidiom-crossword-game.so"
#define GAME_PATCH_MANIFEST "patch-manifest.json"

struct GameBootstrap {
    // kGameEntryVersion of the executable.
    unsigned entryVersion;
    // The processor ABI of this process ("x86_64").
    const char* (*get_arch_abi)(void);
    // Loads the game's code from `dataPath` from the next start on; null or "" on success, else why not.
    const char* (*use_data_dir)(const char* dataPath, const char* apkPath);
    // Starts the game again one second from now and ends this process.
    void (*restartApp)(void);
    // 1 when `signature` is the channel's Ed25519 signature of the bytes; the key is built into the
    // executable.
    int (*verify_patch)(const unsigned char* data, size_t size, const unsigned char* signature,
                        size_t signatureSize);
    // What the loader has to say about this start (a patch it did not use, and why); null for nothing.
    const char* startNote;
    // The folder the running game's code was loaded from.
    const char* codeDir;
};

#ifdef __cplusplus
}
#endif
