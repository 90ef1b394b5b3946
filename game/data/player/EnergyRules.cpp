// Energy, hints and membership.

#include "engine/Log.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/ConstVal.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SyncLocal.h"

#include <algorithm>

namespace game {

int PlayerData::EnergyCap() {
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    return conf ? conf->maxE : OnlineConf{}.maxE;
}

int PlayerData::GetEnergyRecoverT() const {
    return IsVIP() ? 600 : ConstVal::EnergyRecoverT;
}

void PlayerData::UpdateEnergy() {
    const int cap = EnergyCap();
    if (energy < cap) {
        const int64_t elapsed = TimeUtil::ServerTime() - lastUEnergyT;
        // Read afresh: a membership that starts or ends counts the time already elapsed anew.
        const int64_t t = GetEnergyRecoverT();
        // Also covers a device clock set back before the last step: nothing is taken away.
        if (elapsed < t) return;
        const int gained = static_cast<int>(std::min<int64_t>(elapsed / t, cap - energy));
        AddEnergy(gained, true);
        if (energy < cap) {
            // Keeps the part of elapsed that has not earned a point yet.
            lastUEnergyT += gained * t;
            return;
        }
        energy = cap;
    }
    // At or above the cap the clock follows the current time, so the first point spent from a
    // full bar takes a whole interval to come back.
    lastUEnergyT = TimeUtil::ServerTime();
}

bool PlayerData::UseEnergy(int cnt) {
    if (energy < cnt) return false;
    // Unlimited energy stays unlimited: spending would drop it to a plain count.
    if (IsEnergyInfinite()) return true;
    if (energy >= EnergyCap()) lastUEnergyT = TimeUtil::ServerTime();
    AddEnergy(-cnt, true);
    SyncLocal::SetDataChanged(true);
    return true;
}

void PlayerData::AddEnergy(int count, bool fireChnaged) {
    energy += count;
    SyncLocal::SetDataChanged(true);
    if (fireChnaged) FireEnergyChangedForUI(count);
}

void PlayerData::FireEnergyChangedForUI(int add) {
    auto& event = GameGlobal::Instance().EventManager().OnEnergyChanged;
    event.Invoke(add);
}

int PlayerData::GetFreeEnergy(int add) {
    AddEnergy(add, false);
    SyncLocal::SetDataChanged(true);
    SendGetEnergy().Forget();
    return add;
}

bool PlayerData::IsEnergyInfinite() const {
    return energy > ConstVal::CountInifinite;
}

bool PlayerData::UseTips() {
    if (tipCnt <= 0) return false;
    tipCnt -= 1;
    usedServerTipCnt += 1;
    engine::LogInfo(" used tips: " + std::to_string(usedServerTipCnt));
    SyncLocal::SetDataChanged(true);
    SendUseTip().Forget();
    return true;
}

void PlayerData::AddTipCnt(int count, bool needFire) {
    tipCnt += count;
    SyncLocal::SetDataChanged(true);
    if (needFire) GameGlobal::Instance().EventManager().OnTipChanged.Invoke();
}

bool PlayerData::IsVIP() const {
    return isForeverMember || TimeUtil::ServerTime() < membership;
}

} // namespace game
