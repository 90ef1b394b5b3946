#pragma once
// What a player at a level has by then when every step was taken: the rank, house and draw count
// the rank table gives that level, and from each draw a retainer not yet held while one is left to
// draw there, in the order they open. The developer's level start and the benchmarks put a player
// there; play itself never does.

#include <vector>

namespace game {

class PlayerData;

class LevelGains {
public:
    // False, with the player untouched, when the rank table has no row for `level`.
    static bool PutPlayerAt(PlayerData& player, int level);
    // The retainers a draw can give at `level`: open by then and drawn at all, by their opening
    // level and then by id.
    static std::vector<int> DrawableWives(int level);
};

} // namespace game
