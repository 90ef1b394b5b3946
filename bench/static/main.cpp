// The game linked into one executable, without the loader and the shared library: what
// bench/startup-time compares the loaded game against.

#include "game/app/startup/boot/GameBoot.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv, nullptr);
}
