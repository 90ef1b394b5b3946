#include "game/data/net/Requets.h"

#include "game/data/player/PlayerData.h"

namespace game::Requets {

SyncUser::SyncUser(const std::string& uid, const PlayerData& player, const JudgeSyncState& judge)
    : userId(uid), level(player.level), round(player.round), roleLevel(player.roleLvl),
      houseLevel(player.houseLvl), energy(player.energy), lastUEnergyT(player.lastUEnergyT),
      nextWifeId(player.nextWife), marryCnt(player.marryCnt), serverTipCnt(player.tipCnt),
      usedServerTipCnt(player.usedServerTipCnt), remainCount(judge.remainCount), typoLastAt(judge.typoLastAt),
      localPassedCount(judge.localPassedCount) {
    std::string joined;
    for (int id : player.wives) {
        if (!joined.empty()) joined += ',';
        joined += std::to_string(id);
    }
    wives = joined;
}

} // namespace game::Requets
