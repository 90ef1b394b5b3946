#pragma once
// The packaged tables, loaded once at start-up in a fixed order, the key levels of the upgrade
// ladder derived from them, the online configuration, the server's level copies and the lookups
// the rules and screens use.

#include "engine/Task.h"
#include "game/data/config/ConfFirst.h"
#include "game/data/config/ConfRecords.h"
#include "game/data/config/LazyConf.h"
#include "game/data/config/LazyDictionary.h"
#include "game/data/config/OnlineConf.h"
#include "game/data/config/Table.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class ConfigMgr {
public:
    static ConfigMgr& Instance();

    std::vector<int> upgradeKeyLevels;
    std::vector<int> heroUpgradeKeyLevels;
    std::vector<int> houseUpgradeKeyLevels;
    // None until Init has finished.
    std::unique_ptr<OnlineConf> onlineConf;
    // The server's copies of levels, by level number; for the life of the process.
    std::map<int, std::shared_ptr<const ConfFirst>> confFirstOnline;

    LazyConf<Table<int, ConfLvl>> confLvl{"Assets/Res/Configs/upgrade.json"};
    LazyConf<LazyDictionary<int, ConfFirst>> confFirst{"Assets/Res/Configs/first.json"};
    LazyConf<LazyDictionary<std::string, ConfWordInfo>> confWordInfo{"Assets/Res/Configs/wordInfo.json"};
    LazyConf<Table<std::string, ConfNameInfo>> confNameInfo{"Assets/Res/Configs/stage.json"};
    LazyConf<Table<int, ConfHandBook>> confHandBook{"Assets/Res/Configs/handBookInfo.json"};
    LazyConf<Table<int, ConfWifeInfo>> confWifeInfo{"Assets/Res/Configs/wife.json"};
    LazyConf<Table<std::string, ConfJudge>> confJudge{"Assets/Res/Configs/judge.json"};
    LazyConf<std::vector<ConfStory>> confStory{"Assets/Res/Configs/story.json"};
    LazyConf<ConfShop> confIap{"Assets/Res/Configs/shop.json"};
    int wifeTotalWeight = 0;

    // Loads every table, each awaited before the next; false when one is missing or does not
    // parse (the ones after it stay unloaded and the online configuration is not created).
    engine::Task<bool> Init();

    OnlineConf* GetOnlineConf() { return onlineConf.get(); }
    const Table<int, ConfLvl>* GetLvlConf() const { return confLvl.Value.get(); }
    const std::vector<int>& GeUpgradeKeyLevels() const { return upgradeKeyLevels; }
    const std::vector<int>& GetHeroUpgradeKeyLevels() const { return heroUpgradeKeyLevels; }
    const std::vector<int>& GetHouseUpgradeKeyLevels() const { return houseUpgradeKeyLevels; }
    int FindNextLvlUpConf(int startLvl, int endLvl, int roleLvl, int houseLvl, int wifeCnt) const;
    const ConfLvl* GetRelatedLvlConfByLevel(int lvl) const;
    std::vector<std::string> GetRoleNames() const;
    std::vector<std::string> GetHouseNames() const;
    std::string GetRoleNameByLvl(int lvl) const;
    std::shared_ptr<const ConfWordInfo> GetWordDetail(const std::string& word);
    const ConfWifeInfo* GetConfWife(int id) const;
    const ConfWifeInfo* GetWifeConf(int id) const { return GetConfWife(id); }
    std::string GetWifeNameById(int id) const;
    int GetWifeGroupById(int id) const;
    int GetWifeRankById(int id) const;
    // The code of the next marriage draw: a retainer id, or -101 / -102 (energy) when the drawn
    // retainer is owned.
    int GetNextWifeId(const std::vector<int>& wives);
    const ConfStory* getStoryConfOfId(int idiomId) const;

    // ---- levels ----
    std::shared_ptr<const ConfFirst> GetQuestionConfByLvlOnline(int lvl) const;
    // The server's copy when there is one, else the packaged record; none when neither exists.
    std::shared_ptr<const ConfFirst> GetQuestionConfByLvl(int lvl);
    // Below the top level and in the packaged table (server copies do not count).
    bool HasLevel(int lvl) const;
    // Fetches the server's copies of the next levels while online, unless the next is held.
    engine::Task<void> CheckQuestionConfOnline();
    // Stores the valid level copies of a "game/first/range" reply; the count stored.
    int StoreQuestionConfOnline(const Json& reply);

    // ---- online configuration ----
    bool SyncOnline(const Json& eConf);
    // Fetches the configuration alone and merges it.
    engine::Task<void> SyncOnline();
};

} // namespace game
