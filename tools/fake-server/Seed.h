#pragma once
// What the stand-alone fake server holds when it starts: a player, the leaderboards with their
// avatars, and what each mode adds for itself. Each mode's seed is a function of its own here.

namespace testsupport {
class FakeGameServer;
}

#include <filesystem>

namespace fakeserver {

// A file or folder of the tree the server was built in (say "data/poems"): the nearest folder
// above the program that holds it; empty when none does.
std::filesystem::path FindInTree(const std::filesystem::path& relative);

// The player, the world and daily-combo leaderboards, and an avatar picture for every ranked row.
void SeedPlayers(testsupport::FakeGameServer& server);
// A daily challenge board a day, drawn from the packaged levels of the tree it was built in.
void SeedChallenge(testsupport::FakeGameServer& server);

// The player's own uploaded level of five idioms, answered by three players; after SeedPlayers.
void SeedCreator(testsupport::FakeGameServer& server);
// Its level text, as the creator uploaded it.
extern const char* const kSeededOwnLevel;
// The challenge's flower and today's rankings and the solvers of the player's own level, over the
// avatars SeedPlayers serves; two avatars come slowly and one never decodes, to watch the frames.
void SeedRanks(testsupport::FakeGameServer& server);
// The poem festival: a running event, a small bank of well-known poems and its ranking.
void SeedPoem(testsupport::FakeGameServer& server);

} // namespace fakeserver
