#include "game/modes/rank/RankItemInfo.h"

namespace game {

namespace {

// A server list longer than this is cut: a board never shows more.
constexpr size_t kMaxEntries = 20000;

void ReadInt(const Json& entry, const char* key, int64_t& out) {
    auto it = entry.find(key);
    if (it != entry.end() && it->is_number_integer()) out = it->get<int64_t>();
}

void ReadText(const Json& entry, const char* key, std::string& out) {
    auto it = entry.find(key);
    if (it != entry.end() && it->is_string()) out = it->get<std::string>();
}

} // namespace

std::optional<RankList> ReadRanks(const Json& data) {
    if (!data.is_object()) return std::nullopt;
    auto ranks = data.find("ranks");
    if (ranks == data.end() || !ranks->is_array()) return std::nullopt;
    RankList list;
    for (const Json& entry : *ranks) {
        if (list.size() >= kMaxEntries) break;
        if (!entry.is_object()) continue;
        RankItemInfo info;
        ReadInt(entry, "uid", info.uid);
        ReadText(entry, "name", info.name);
        ReadText(entry, "headImg", info.headImg);
        ReadInt(entry, "gender", info.gender);
        ReadInt(entry, "rank", info.rank);
        ReadInt(entry, "flower", info.flower);
        ReadInt(entry, "level", info.level);
        ReadInt(entry, "score", info.score);
        ReadInt(entry, "duration", info.duration);
        list.push_back(std::move(info));
    }
    return list;
}

std::string RankText(int64_t rank) {
    if (rank >= 1000) return "999+";
    return std::to_string(rank);
}

std::string DurationText(int64_t d) {
    if (d < 0) d = 0; // a clock slip on the server is no negative time
    if (d > 1800) return "用时: 超过30分";
    if (d <= 59) return "用时: " + std::to_string(d) + "秒";
    return "用时: " + std::to_string(d / 60) + "分" + std::to_string(d % 60) + "秒";
}

} // namespace game
