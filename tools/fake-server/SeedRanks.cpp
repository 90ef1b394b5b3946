#include "tools/fake-server/Seed.h"

#include "tests/support/FakeGameServer.h"

#include <string>

namespace fakeserver {

namespace {

constexpr int kFlowerRanked = 60;
constexpr int kDailyRanked = 40;
constexpr int kSolvers = 6;
constexpr int kSelfRank = 9;
constexpr int kSlowAvatarMs = 2500;

} // namespace

void SeedRanks(testsupport::FakeGameServer& server) {
    auto user = server.User();
    const int self = user.value("uid", 0);
    user["questionId"] = "q-7-1";
    server.SetUser(user);
    auto flower = server.MakeRanks(kFlowerRanked, kSelfRank, self);
    auto daily = server.MakeDailyRanks(kDailyRanked, kSelfRank + 3, self);
    for (auto* list : {&flower, &daily})
        for (auto& entry : *list)
            if (entry["uid"] == self) entry["name"] = user["name"];
    server.SetRanks("game/rank/flower", flower);
    server.SetRanks("game/chall/rank", daily);
    server.SetRanks("game/question/rank", server.MakeDailyRanks(kSolvers));
    // Rows 2 and 5 wait for their faces; row 7's is no picture at all, so its frame keeps the default.
    for (int row : {2, 5})
        server.SetFault("avatar/" + std::to_string(row) + ".png",
                        testsupport::FaultSpec(testsupport::Fault::Slow, kSlowAvatarMs));
    server.SetFile("avatar/7.png", "not a picture");
}

} // namespace fakeserver
