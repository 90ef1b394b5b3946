#include "game/data/config/ConfigMgr.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "game/core/GameGlobal.h"
#include "game/data/net/Requets.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SyncLocal.h"

#include <algorithm>
#include <cmath>

namespace game {

ConfigMgr& ConfigMgr::Instance() {
    return engine::Runtime::Current().Singleton<ConfigMgr>();
}

engine::Task<bool> ConfigMgr::Init() {
    if (!co_await confLvl.Load()) co_return false;
    if (!co_await confFirst.LoadLazyDictionary()) co_return false;
    if (!co_await confWordInfo.LoadLazyDictionary()) co_return false;
    if (!co_await confNameInfo.Load()) co_return false;
    if (!co_await confHandBook.Load()) co_return false;
    if (!co_await confWifeInfo.Load()) co_return false;
    if (!co_await confJudge.Load()) co_return false;
    if (!co_await confStory.Load()) co_return false;
    if (!co_await confIap.Load()) co_return false;

    upgradeKeyLevels = confLvl.Value->Keys();
    onlineConf = std::make_unique<OnlineConf>();
    onlineConf->iap = confIap.Value;
    std::sort(upgradeKeyLevels.begin(), upgradeKeyLevels.end());
    heroUpgradeKeyLevels.clear();
    houseUpgradeKeyLevels.clear();
    int heroMax = 1, houseMax = 1;
    for (int level : upgradeKeyLevels) {
        const ConfLvl& row = *confLvl.Value->Find(level);
        if (row.hero > heroMax) {
            heroUpgradeKeyLevels.push_back(level);
            heroMax = row.hero;
        }
        if (row.house > houseMax) {
            houseUpgradeKeyLevels.push_back(level);
            houseMax = row.house;
        }
    }
    co_return true;
}

int ConfigMgr::FindNextLvlUpConf(int startLvl, int endLvl, int roleLvl, int houseLvl, int wifeCnt) const {
    if (endLvl < startLvl || !confLvl.Value) return 0;
    // Walk the ladder's own rows rather than every level between.
    for (int level : upgradeKeyLevels) {
        if (level < startLvl) continue;
        if (level > endLvl) break;
        const ConfLvl* row = confLvl.Value->Find(level);
        if (row && (roleLvl < row->hero || houseLvl < row->house || wifeCnt < row->Wife_number)) return level;
    }
    return 0;
}

const ConfLvl* ConfigMgr::GetRelatedLvlConfByLevel(int lvl) const {
    if (lvl <= 0 || !confLvl.Value) return nullptr;
    auto it = std::upper_bound(upgradeKeyLevels.begin(), upgradeKeyLevels.end(), lvl);
    while (it != upgradeKeyLevels.begin()) {
        --it;
        if (*it >= 1) return confLvl.Value->Find(*it);
    }
    return nullptr;
}

std::vector<std::string> ConfigMgr::GetRoleNames() const {
    const ConfNameInfo* e = confNameInfo.Value ? confNameInfo.Value->Find("role") : nullptr;
    return e ? e->name : std::vector<std::string>{};
}

std::vector<std::string> ConfigMgr::GetHouseNames() const {
    const ConfNameInfo* e = confNameInfo.Value ? confNameInfo.Value->Find("house") : nullptr;
    return e ? e->name : std::vector<std::string>{};
}

std::string ConfigMgr::GetRoleNameByLvl(int lvl) const {
    auto names = GetRoleNames();
    if (lvl < 1 || static_cast<size_t>(lvl) > names.size()) return "";
    return names[static_cast<size_t>(lvl - 1)];
}

std::shared_ptr<const ConfWordInfo> ConfigMgr::GetWordDetail(const std::string& word) {
    return confWordInfo.Value ? confWordInfo.Value->TryGetValue(word) : nullptr;
}

const ConfWifeInfo* ConfigMgr::GetConfWife(int id) const {
    return confWifeInfo.Value ? confWifeInfo.Value->Find(id) : nullptr;
}

std::string ConfigMgr::GetWifeNameById(int id) const {
    const ConfWifeInfo* w = GetConfWife(id);
    return w ? w->name : "";
}

int ConfigMgr::GetWifeGroupById(int id) const {
    const ConfWifeInfo* w = GetConfWife(id);
    return w ? w->group : 0;
}

int ConfigMgr::GetWifeRankById(int id) const {
    const ConfWifeInfo* w = GetConfWife(id);
    return w ? w->rank : 0;
}

int ConfigMgr::GetNextWifeId(const std::vector<int>& wives) {
    if (!confWifeInfo.Value) return 4;
    if (wifeTotalWeight == 0)
        for (const auto& [id, w] : *confWifeInfo.Value)
            wifeTotalWeight += w.pro;
    auto& random = engine::Random::Get();
    int target = static_cast<int>(std::floor(random.Value() * wifeTotalWeight));
    int level = PlayerData::Instance().level;
    int drawn = 4, sum = 0;
    for (const auto& [id, w] : *confWifeInfo.Value) {
        if (w.pro == 0 || w.openlevel > level) continue;
        sum += w.pro;
        if (target <= sum) {
            drawn = id;
            break;
        }
    }
    if (std::find(wives.begin(), wives.end(), drawn) != wives.end())
        return random.Value() < 0.7 ? -101 : -102;
    return drawn;
}

const ConfStory* ConfigMgr::getStoryConfOfId(int idiomId) const {
    if (!confStory.Value) return nullptr;
    for (const auto& story : *confStory.Value)
        if (story.id == idiomId) return &story;
    return nullptr;
}

std::shared_ptr<const ConfFirst> ConfigMgr::GetQuestionConfByLvlOnline(int lvl) const {
    auto it = confFirstOnline.find(lvl);
    return it == confFirstOnline.end() ? nullptr : it->second;
}

std::shared_ptr<const ConfFirst> ConfigMgr::GetQuestionConfByLvl(int lvl) {
    if (auto online = GetQuestionConfByLvlOnline(lvl)) {
        engine::LogWarning("question from online:" + std::to_string(lvl));
        return online;
    }
    return confFirst.Value ? confFirst.Value->TryGetValue(lvl) : nullptr;
}

bool ConfigMgr::HasLevel(int lvl) const {
    return onlineConf && lvl < onlineConf->topLvl && confFirst.Value && confFirst.Value->ContainsKey(lvl);
}

int ConfigMgr::StoreQuestionConfOnline(const Json& reply) {
    const Json* data = reply.is_object() && reply.contains("data") ? &reply["data"] : nullptr;
    if (!data || !data->is_object() || !data->contains("confs") || !(*data)["confs"].is_array()) {
        engine::LogError("game/first/range: the reply carries no \"confs\" list; nothing stored");
        return 0;
    }
    const Json& confs = (*data)["confs"];
    engine::LogWarning("question from online count:" + std::to_string(confs.size()));
    // A reply answers a handful of levels; thousands of copies are no answer to keep.
    constexpr size_t kMaxCopies = 64;
    if (confs.size() > kMaxCopies)
        engine::LogError("game/first/range: " + std::to_string(confs.size()) + " level copies; only the first " +
                         std::to_string(kMaxCopies) + " are looked at");
    int stored = 0;
    size_t seen = 0;
    for (const Json& element : confs) {
        if (++seen > kMaxCopies) break;
        std::string error;
        std::optional<ConfFirst> level;
        // A copy arrives as the record's JSON text or as the object itself.
        if (element.is_string())
            level = Deserialize<ConfFirst>(element.get<std::string>(), &error);
        else if (ConfFirst read; Populate(read, element, &error))
            level = std::move(read);
        if (level && !ConfFirst::IsPlayable(*level, &error)) level.reset();
        if (!level) {
            engine::LogError("level copy from the server refused: " + error);
            continue;
        }
        int id = level->id;
        const int top = onlineConf ? onlineConf->topLvl : OnlineConf{}.topLvl;
        if (id < 1 || id > top) {
            engine::LogError("level copy from the server refused: level " + std::to_string(id) + " is not in the game");
            continue;
        }
        confFirstOnline[id] = std::make_shared<const ConfFirst>(std::move(*level));
        ++stored;
    }
    return stored;
}

engine::Task<void> ConfigMgr::CheckQuestionConfOnline() {
    if (!InitMark::Instance().hasNetwork) co_return;
    int level = PlayerData::Instance().level;
    auto held = GetQuestionConfByLvlOnline(level + 1);
    engine::LogWarning("CheckQuestionConfOnline:" + std::to_string(level) + "," +
                       (held ? engine::LogExcerpt(Serialize(*held)) : ""));
    if (held) co_return;
    Requets::FirstRange request;
    request.uid = InitMark::Instance().userId;
    request.start = level;
    request.end = level + 5;
    auto sent = request.Send();
    if (!sent) co_return;
    HttpContextPtr ctx = co_await sent->WaitForResponseAsync();
    if (ctx->code != ResponseCode::OK) co_return;
    // The singleton may have been replaced while the reply was awaited.
    Instance().StoreQuestionConfOnline(ctx->response);
}

bool ConfigMgr::SyncOnline(const Json& eConf) {
    if (!onlineConf) {
        engine::LogError("online configuration received before the tables were loaded; ignored");
        return false;
    }
    return onlineConf->Sync(eConf);
}

engine::Task<void> ConfigMgr::SyncOnline() {
    Requets::OnlineSync request;
    request.uid = PlayerData::Instance().GetUidStr();
    request.ver = InitMark::Instance().version;
    auto sent = request.Send();
    if (!sent) co_return;
    HttpContextPtr ctx = co_await sent->WaitForResponseAsync();
    if (ctx->code != ResponseCode::OK) co_return;
    const Json& reply = ctx->response;
    if (!reply.contains("data") || !reply["data"].is_object() || !reply["data"].contains("eConf")) co_return;
    if (!Instance().SyncOnline(reply["data"]["eConf"])) co_return;
    GameGlobal::Instance().EventManager().OnResyncFromServer.Invoke();
    SyncLocal::Instance().dataChangeOpen = true;
}

} // namespace game
