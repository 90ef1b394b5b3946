#pragma once
// A runtime on the virtual clock with the project's packaged assets, and optionally the fake
// game server on loopback as the client's server.

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetRuntime.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "tests/support/Await.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace datatest {

class DataTest : public testsupport::RuntimeTest {
protected:
    DataTest() { engine::UseFolderAssets(IC_PROJECT_ROOT); }

    double Now() { return rt().frameClock().Now(); }
};

// The client talks to the fake server; the player counts as online.
class ServerTest : public DataTest {
protected:
    ServerTest() {
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::InitMark::Instance().hasNetwork = true;
    }
    ~ServerTest() override {
        // Lets held replies go before the server and the runtime close.
        for (int i = 0; i < 8; ++i)
            server.Release();
    }

    // Frames until the call has ended; false when it did not within `maxFrames`.
    bool RunUntilDone(const game::HttpContextPtr& ctx, int maxFrames = 3000) {
        return rt().RunUntil([&] { return ctx && ctx->done; }, maxFrames);
    }

    testsupport::FakeGameServer server;
};

} // namespace datatest
