// The developers' game server: the tests' fake one, run on its own on 127.0.0.1 so the on-line
// screens can be played in a real window (IC_SERVER_URL=http://127.0.0.1:PORT). State lives in
// memory and is gone when it stops (Ctrl-C).

#include "tests/support/FakeGameServer.h"
#include "tools/fake-server/Seed.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: fake-server --port N   (1-65535, on 127.0.0.1)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int port = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 1 || value > 65535) return Usage();
            port = static_cast<int>(value);
        } else {
            return Usage();
        }
    }
    if (port < 0) return Usage();

    // The server's threads inherit the mask, so only this thread takes the stop signals.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    try {
        testsupport::FakeGameServer server(port);
        server.UseLiveClock();
        fakeserver::SeedPlayers(server);
        fakeserver::SeedChallenge(server);
        fakeserver::SeedCreator(server);
        fakeserver::SeedRanks(server);
        fakeserver::SeedPoem(server);
        std::printf("fake-server: listening on http://127.0.0.1:%d/ (Ctrl-C stops it)\n", server.port());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stop, &signal);
        std::printf("fake-server: stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fake-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
