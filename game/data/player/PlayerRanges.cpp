// The ranges the record's numbers may take. A save or a reply is outside text: a number that fits
// its type can still be no level, no count and no time the game can work with, and the rules do
// arithmetic on all of them.

#include "game/data/player/PlayerData.h"

#include "engine/Log.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/ConstVal.h"

#include <algorithm>
#include <set>

namespace game {

namespace {

// More than any player collects; beyond it a count is garbage.
constexpr int kMaxCount = ConstVal::CountInifinite;

template <class T>
void Keep(T& value, T low, T high, T replacement, const char* name, std::string_view from) {
    if (value >= low && value <= high) return;
    engine::LogWarning("player record " + std::string(from) + ": " + name + " " + std::to_string(value) +
                       " is out of range; " + std::to_string(replacement) + " used");
    value = replacement;
}

template <class T>
void Clamp(T& value, T low, T high, const char* name, std::string_view from) {
    Keep(value, low, high, std::clamp(value, low, high), name, from);
}

} // namespace

void PlayerData::KeepToRanges(std::string_view from) {
    auto& config = ConfigMgr::Instance();
    // The level after the last one is where a player who finished them all stands. A level past
    // it goes back to the last level there is, so the player still has one to play.
    const OnlineConf* online = config.GetOnlineConf();
    const int top = std::clamp(online ? online->topLvl : OnlineConf{}.topLvl, 1, kMaxCount);
    int last = top;
    if (config.confFirst.Value && config.confFirst.Value->Count() > 0) {
        int held = static_cast<int>(config.confFirst.Value->Count());
        if (!config.confFirstOnline.empty()) held = std::max(held, config.confFirstOnline.rbegin()->first);
        last = std::clamp(held, 1, top);
    }
    Keep(level, 1, top + 1, level < 1 ? 1 : last, "level", from);
    Keep(dayStartLvl, 1, top + 1, dayStartLvl < 1 ? 1 : level, "dayStartLvl", from);
    Clamp(round, 0, kMaxCount, "round", from);

    const int roles = static_cast<int>(config.GetRoleNames().size());
    const int houses = static_cast<int>(config.GetHouseNames().size());
    // 0 and below are mended to 1 where a server record is applied, after its listeners saw them.
    Clamp(roleLvl, 0, roles > 0 ? roles : kMaxCount, "roleLvl", from);
    Clamp(houseLvl, 0, houses > 0 ? houses : kMaxCount, "houseLvl", from);

    Clamp(energy, 0, kMaxCount, "energy", from);
    Clamp(tipCnt, 0, kMaxCount, "tipCnt", from);
    Clamp(usedServerTipCnt, 0, kMaxCount, "usedServerTipCnt", from);
    Clamp(marryCnt, 0, kMaxCount, "marryCnt", from);
    Clamp(quesAnsCnt, 0, kMaxCount, "quesAnsCnt", from);
    Clamp(poemGameLeft, 0, kMaxCount, "poemGameLeft", from);
    Clamp(flower, 0, kMaxCount, "flower", from);

    for (auto [name, time] : {std::pair{"loginAt", &loginAt}, {"createAt", &createAt},
                              {"lastUEnergyT", &lastUEnergyT}, {"lastQuesT", &lastQuesT},
                              {"membership", &membership}})
        Clamp<int64_t>(*time, 0, TimeUtil::kLatestTime, name, from);

    // Each known retainer once, in the order given: a long list of copies would be drawn, and
    // saved back, on every frame of the home screen.
    std::set<int> seen;
    size_t unknown = 0, repeated = 0;
    std::vector<int> kept;
    for (int id : wives) {
        if (config.confWifeInfo.Value && !config.GetWifeConf(id))
            ++unknown;
        else if (!seen.insert(id).second)
            ++repeated;
        else
            kept.push_back(id);
    }
    if (unknown || repeated) {
        engine::LogWarning("player record " + std::string(from) + ": " + std::to_string(unknown) +
                           " unknown and " + std::to_string(repeated) + " repeated retainers dropped");
        wives = std::move(kept);
    }
}

} // namespace game
