#include "game/data/player/PlayerData.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/ModeHooks.h"
#include "game/data/player/SavedText.h"

#include <algorithm>

namespace game {

using engine::PlayerPrefs;

PlayerData& PlayerData::Instance() {
    return engine::Runtime::Current().Singleton<PlayerData>();
}

void PlayerData::Init() {
    level = 1;
    uid = 0;
    roleLvl = 1;
    houseLvl = 1;
    wives.clear();
    membership = 0;
    energy = 10;
    tipCnt = 0;
    dayStartLvl = 1;
    isForeverMember = false;
    allowNotify = false;
    finishScore = 0;
    curLevelMaxCombo = 0;
    usedServerTipCnt = 0;
    temp = TempInfo{};
    hasHandled = false;
}

void PlayerData::LoadFromLocal() {
    std::string text = PlayerPrefs::GetString(SaveKey, "");
    engine::LogWarning("LoadFromLocal: " + text);
    if (!text.empty()) {
        if (Deserialize(text))
            hasHandled = true;
        else
            SavedText::SetAsideDamaged(SaveKey, text, "not a player record");
    }
    if (auto& load = ModeHooks::Instance().loadJudgeState) load();
    std::string idioms = PlayerPrefs::GetString(IdiomKey, "[]");
    std::string error;
    auto j = ParseJson(idioms, &error);
    std::set<std::string> book;
    if (j && ReadStringSet(*j, book, &error))
        collectIdiom = std::move(book);
    else
        SavedText::SetAsideDamaged(IdiomKey, idioms, error);
}

void PlayerData::SaveToLocal() {
    roleLvl = std::max(1, roleLvl);
    std::string text = Serialize();
    PlayerPrefs::SetString(SaveKey, text);
    engine::LogWarning("SaveToLocal:" + text);
}

std::string PlayerData::Serialize() const {
    return game::Serialize(*this);
}

bool PlayerData::Deserialize(const std::string& dataStr) {
    std::string error;
    auto j = ParseJson(dataStr, &error);
    if (!j || !PopulateAll(*this, *j, &error)) {
        engine::LogError("player record cannot be read: " + error);
        return false;
    }
    return true;
}

bool PlayerData::ParseUserData(const Json& data) {
    engine::LogInfo("start parse userdate");
    if (data.is_null()) return false;
    std::string error;
    PlayerData updated = *this;
    bool fits = Populate(updated, data, &error);
    const Json* eConf = fits && data.contains("eConf") ? &data["eConf"] : nullptr;
    if (eConf) {
        const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
        if (conf && !conf->CanSync(*eConf, &error)) fits = false;
        auto checkType = [&](const char* name, bool (Json::*is)() const noexcept) {
            if (eConf->is_object() && eConf->contains(name) && !(*eConf)[name].is_null() &&
                !((*eConf)[name].*is)()) {
                error = std::string("eConf member \"") + name + "\" has the wrong type";
                fits = false;
            }
        };
        checkType("challOpen", &Json::is_boolean);
        checkType("challStart", &Json::is_number_integer);
        checkType("challEnd", &Json::is_number_integer);
    }
    if (!fits) {
        engine::LogError("user data from the server refused, " + error + "; nothing changed");
        return false;
    }
    *this = std::move(updated);
    GameGlobal::Instance().EventManager().OnUserDataChange.Invoke();
    auto& hooks = ModeHooks::Instance();
    if (eConf) {
        ConfigMgr::Instance().SyncOnline(*eConf);
        auto member = [&](const char* name) -> const Json* {
            if (!eConf->is_object() || !eConf->contains(name) || (*eConf)[name].is_null()) return nullptr;
            return &(*eConf)[name];
        };
        const Json* open = member("challOpen");
        if (hooks.challengeConfigOpen) hooks.challengeConfigOpen(open ? open->get<bool>() : true);
        const Json* start = member("challStart");
        const Json* end = member("challEnd");
        int s = start ? start->get<int>() : -1, e = end ? end->get<int>() : -1;
        if (s != -1 && e != -1 && hooks.challengeConfigOpenHour) hooks.challengeConfigOpenHour(s, e);
    }
    if (data.contains("activityData") && data["activityData"].is_object() &&
        data["activityData"].contains("typo"))
        parseActivityData(data["activityData"]["typo"]);
    usedServerTipCnt = 0;
    if (roleLvl <= 0) roleLvl = 1;
    if (houseLvl <= 0) houseLvl = 1;
    if (dayStartLvl <= 0) dayStartLvl = 1;
    hasHandled = true;
    return true;
}

bool PlayerData::ParseUserDataInGame(const Json& data) {
    engine::LogInfo("start parse userdate in game");
    if (data.is_null()) return false;
    return ParseUserData(data);
}

void PlayerData::parseActivityData(const Json& typo) {
    if (auto& parse = ModeHooks::Instance().parseActivityData) parse(typo);
}

} // namespace game
