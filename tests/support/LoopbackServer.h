#pragma once
// Points the game's server client at a plain-HTTP server on this machine's loopback address (the
// fake game server). Only tests include this: the product accepts https:// addresses alone.

#include "game/data/net/HttpClient.h"

#include <string>

namespace game {

struct LoopbackServerAccess {
    static void Use(HttpClient& client, int port) {
        client.SetUrlUnchecked("http://127.0.0.1:" + std::to_string(port) + "/");
    }
};

} // namespace game

namespace testsupport {

inline void UseLoopbackServer(game::HttpClient& client, int port) {
    game::LoopbackServerAccess::Use(client, port);
}

} // namespace testsupport
