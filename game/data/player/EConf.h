/*
 * Pairs plain records with a static Fields template that hands a visitor each JSON name together
 * with its member. Because the record type is a template parameter too, the same list can serve a
 * const record being written and a mutable one being read.
 */
#pragma once
// Configuration records of an earlier server format; nothing creates them (the live values are
// those of OnlineConf), kept so their JSON names stay documented in code.

#include <cstdint>

namespace game {

struct EConf {
    int TopLvl = 6200;
    int MaxEnergy = 5;
    int DayLimitLvl = 70;
    int ShareGetEnergy = 1;
    int VideoGetEnergy = 2;
    int ClickGetEnergy = 3;
    int EnergySharePeriod = 7200;
    int EnergyShareLimitT = 5;
    int GetTipCnt = 1;
    int ShareTimeHigh = 99;
    bool isChallengeOpen = true;
    int DayStartTime = 6;
    int DayEndTime = 24;
    int AppBannerLvl = 100;
    bool rollingTip = false;

    // The strings are the format, not the member names: renaming MaxEnergy changes nothing in the
    // JSON, while changing "maxE" does.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("topLvl", s.TopLvl);
        v("maxE", s.MaxEnergy);
        v("dLimitL", s.DayLimitLvl);
        v("shareE", s.ShareGetEnergy);
        v("videoE", s.VideoGetEnergy);
        v("clickE", s.ClickGetEnergy);
        v("sharePeriod", s.EnergySharePeriod);
        v("energyShareLimit", s.EnergyShareLimitT);
        v("getTip", s.GetTipCnt);
        v("shareTHigh", s.ShareTimeHigh);
        // PlayerData::ParseUserData looks for this name, "challStart" and "challEnd" in a server
        // "eConf".
        v("challOpen", s.isChallengeOpen);
        v("challStart", s.DayStartTime);
        v("challEnd", s.DayEndTime);
        v("appBanner", s.AppBannerLvl);
        v("rollTip", s.rollingTip);
    }
};

struct ERecoverConf {
    int64_t eActStartT = 0;
    int64_t eActEndT = 0;
    int eRecoverT = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("tmpStartT", s.eActStartT);
        v("tmpEndT", s.eActEndT);
        v("tmpRecoverT", s.eRecoverT);
    }
};

struct IAPConst {};

} // namespace game
