#pragma once
// Builds the crossword levels of first.json from the idioms of wordInfo.json.

#include "tools/common/Records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

inline constexpr uint64_t kDefaultLevelSeed = 2024061101ULL;
inline constexpr int kDefaultLevelCount = 400;

// Level 1, laid by hand for the first-play guide: 万马奔腾 across with 腾 hidden, the highest waiting cell,
// so the level starts on it; 马到成功 down from its 马 gives the guide's "fill every idiom" step something to
// do.
LevelRecord FirstLevel();

// Moves the level's cells to the start column and row at which the board window draws it in the middle.
void Centre(LevelRecord& level);

struct GeneratorOptions {
    int levelCount = kDefaultLevelCount;
    uint64_t seed = kDefaultLevelSeed;
};

// Levels 1 to levelCount, the same for the same idioms and options. Every level passes the data checker's
// level checks. Throws DataError when the idioms cannot make a level.
std::vector<LevelRecord> GenerateLevels(const std::vector<std::string>& idioms,
                                        const GeneratorOptions& options);

} // namespace tools
