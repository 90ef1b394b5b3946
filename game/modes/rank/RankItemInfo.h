#pragma once
// One entry of a server leaderboard, and the reading of a reply's "ranks".

#include "game/core/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct RankItemInfo {
    int64_t uid = 0;
    std::string name;
    std::string headImg;
    int64_t gender = 0;
    int64_t rank = 0;
    int64_t flower = 0;
    int64_t level = 0;
    int64_t score = 0;
    int64_t duration = 0; // seconds a solver took (today's challenge, own level)
};

using RankList = std::vector<RankItemInfo>;

// The entries of a reply's "data"; none when it holds no "ranks" array. Entries that are not
// objects are skipped, and a field of the wrong type keeps its default.
std::optional<RankList> ReadRanks(const Json& data);

// The place as a row shows it: numbers up to 999, then "999+".
std::string RankText(int64_t rank);

// The time a solver took as a row shows it: "用时: 45秒", "用时: 2分5秒", past half an hour "用时: 超过30分".
std::string DurationText(int64_t seconds);

} // namespace game
