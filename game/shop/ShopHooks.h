#pragma once
// What the shop needs from the account above it: the re-read of the player's key data after a
// purchase or restore. The account installs it at boot; until then the seam logs and reads nothing.

#include "engine/Task.h"
#include "game/core/Hook.h"

namespace game {

struct ShopHooks {
    ShopHooks();
    static ShopHooks& Instance();

    // The server's copy of the key data (the membership among it) read into the player record.
    Hook<engine::Task<void>()> syncKeyInfo;
};

} // namespace game
