#include "game/data/player/LevelGains.h"

#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"

#include <algorithm>
#include <tuple>

namespace game {

bool LevelGains::PutPlayerAt(PlayerData& player, int level) {
    const ConfLvl* row = ConfigMgr::Instance().GetRelatedLvlConfByLevel(level);
    if (!row) return false;
    player.level = level;
    player.roleLvl = row->hero;
    player.houseLvl = row->house;
    player.marryCnt = row->Wife_number;
    player.wives.clear();
    // A draw that repeats a retainer gives hints instead; with every gain taken, each draw is a
    // new face until none is left to draw.
    const std::vector<int> drawable = DrawableWives(level);
    const size_t draws = static_cast<size_t>(std::max(0, player.marryCnt));
    for (size_t i = 0; i < drawable.size() && i < draws; ++i)
        player.AddWife(drawable[i]);
    return true;
}

std::vector<int> LevelGains::DrawableWives(int level) {
    const auto& table = ConfigMgr::Instance().confWifeInfo.Value;
    std::vector<const ConfWifeInfo*> open;
    if (table)
        for (const auto& [id, wife] : *table)
            if (wife.pro > 0 && wife.openlevel <= level) open.push_back(&wife);
    std::sort(open.begin(), open.end(), [](const ConfWifeInfo* a, const ConfWifeInfo* b) {
        return std::tie(a->openlevel, a->id) < std::tie(b->openlevel, b->id);
    });
    std::vector<int> ids;
    for (const auto* wife : open)
        ids.push_back(wife->id);
    return ids;
}

} // namespace game
