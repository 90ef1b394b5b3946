// The poem festival on the developers' server: an event running for a week, a run's bank dealt
// from our poem bank by difficulty, and a festival ranking with the seeded player in it.

#include "tools/fake-server/Seed.h"

#include "tests/support/FakeGameServer.h"
#include "tools/common/PoemBank.h"

#include <cstdio>
#include <ctime>
#include <exception>

namespace fakeserver {

namespace {

constexpr int kSelfUid = 7;
// More levels than a run lasts against the clock.
constexpr size_t kRunLevels = 40;

} // namespace

void SeedPoem(testsupport::FakeGameServer& server) {
    server.MergeEConf({{"poemGame", {{"gameID", 1}, {"timeLeft", 7 * 24 * 3600}, {"des", ""}, {"title", "诗词大会"}}}});
    try {
        const auto folder = FindInTree("data/poems");
        if (folder.empty()) throw std::runtime_error("no data/poems above the program");
        auto bank = tools::PoemBank::ReadFolder(folder).RunBank(kRunLevels, static_cast<uint32_t>(std::time(nullptr)));
        server.SetPoemBank(nlohmann::ordered_json(bank));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fake-server: no poem bank for the festival: %s\n", e.what());
    }
    server.SetPoemCooldown(60000);
    server.SetPoemGameLeft(5);
    auto user = server.User();
    user["poemGameLeft"] = 5;
    server.SetUser(user);
    auto ranks = server.MakeRanks(24, 5, kSelfUid);
    ranks[4]["name"] = user["name"];
    server.SetRanks("game/rank/poem", ranks);
}

} // namespace fakeserver
