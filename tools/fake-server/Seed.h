#pragma once
// What the stand-alone fake server holds when it starts: a player, the leaderboards with their
// avatars, and what each mode adds for itself. Each mode's seed is a function of its own here.

namespace testsupport {
class FakeGameServer;
}

namespace fakeserver {

// The player, the world and daily-combo leaderboards, and an avatar picture for every ranked row.
void SeedPlayers(testsupport::FakeGameServer& server);
// The poem festival: a running event, a small bank of well-known poems and its ranking.
void SeedPoem(testsupport::FakeGameServer& server);

} // namespace fakeserver
