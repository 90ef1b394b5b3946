#pragma once
// The native test scene (UI root, scripted host, callback object) with the fake game server on
// loopback as the client's server.

#include "game/data/net/HttpClient.h"
#include "tests/game/app/native/NativeScene.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

namespace accounttest {

class AccountScene : public nativetest::NativeScene {
protected:
    AccountScene() { testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port()); }
    ~AccountScene() override {
        // Lets held replies go before the server and the runtime close.
        for (int i = 0; i < 8; ++i)
            server.Release();
    }

    testsupport::FakeGameServer server;
};

} // namespace accounttest
