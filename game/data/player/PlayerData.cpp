/*
 * Restores the player record from saved text and server data, and writes it back as JSON. Both
 * ways in can stop at a bad member and keep the earlier ones, so each runs KeepToRanges even after
 * a failure. Server data also passes on to the configuration, the change event and the mode hooks.
 * hasHandled tells whether a complete record has been accepted since Init.
 */
#include "game/data/player/PlayerData.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/ModeHooks.h"
#include "game/data/player/SavedText.h"

#include <algorithm>
#include <optional>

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
    // LoadFromLocal relies on this to tell a fresh record from a restored one when it picks
    // nextWife.
    hasHandled = false;
}

void PlayerData::LoadFromLocal() {
    std::string text = PlayerPrefs::GetString(SaveKey, "");
    engine::LogInfo("LoadFromLocal: " + engine::LogExcerpt(text));
    if (!text.empty()) {
        if (Deserialize(text))
            hasHandled = true;
        else
            SavedText::SetAsideDamaged(SaveKey, text, "not a player record");
        KeepToRanges("from the save");
        // As a save writes them.
        roleLvl = std::max(1, roleLvl);
        houseLvl = std::max(1, houseLvl);
    }
    // A record made here has no prize waiting for its first marriage draw: off line the client
    // draws it, as after every draw (on line the login's reply replaces it).
    if (!hasHandled && nextWife == 0) nextWife = ConfigMgr::Instance().GetNextWifeId(wives);
    // Calling an empty std::function throws, so each hook is tested before use.
    if (auto& load = ModeHooks::Instance().loadJudgeState) load();
    // With nothing saved, the default parses as an empty list and collectIdiom becomes empty.
    std::string idioms = PlayerPrefs::GetString(IdiomKey, "[]");
    std::string error;
    auto j = ParseJson(idioms, &error);
    // Read into a local set first, so a list that fails halfway leaves collectIdiom as it was.
    std::set<std::string> book;
    if (j && ReadStringSet(*j, book, &error))
        collectIdiom = std::move(book);
    else
        SavedText::SetAsideDamaged(IdiomKey, idioms, error);
}

// Raises roleLvl in the live record too, not just in the text. The idiom book under IdiomKey is
// not written here.
void PlayerData::SaveToLocal() {
    roleLvl = std::max(1, roleLvl);
    std::string text = Serialize();
    PlayerPrefs::SetString(SaveKey, text);
    engine::LogInfo("SaveToLocal: level " + std::to_string(level) + ", " + std::to_string(text.size()) + " bytes");
}

std::string PlayerData::Serialize() const {
    return game::Serialize(*this);
}

// False doesn't mean untouched: members read before the failure stay, so a caller still has to
// check ranges.
bool PlayerData::Deserialize(const std::string& dataStr) {
    std::string error;
    auto j = ParseJson(dataStr, &error);
    if (!j || !Populate(*this, *j, &error)) {
        engine::LogError("player record cannot be read: " + error +
                         (j && j->is_object() ? "; the members before it are kept" : ""));
        return false;
    }
    return true;
}

namespace {

// The challenge switches of an "eConf"; a member of the wrong type is none (logged).
template <class T>
std::optional<T> ChallengeMember(const Json& eConf, const char* name) {
    auto it = eConf.is_object() ? eConf.find(name) : eConf.end();
    // Null counts as absent and, unlike a wrong type, is not logged.
    if (it == eConf.end() || it->is_null()) return std::nullopt;
    std::optional<T> v;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) v = it->get<bool>();
    } else {
        v = engine::JsonNumber<T>(*it);
    }
    if (!v) engine::LogError(std::string("eConf member \"") + name + "\" has the wrong type");
    return v;
}

bool ChallengeMembersFit(const Json& eConf, std::string& error) {
    auto bad = [&](const char* name, bool (Json::*is)() const noexcept) {
        auto it = eConf.is_object() ? eConf.find(name) : eConf.end();
        if (it == eConf.end() || it->is_null() || ((*it).*is)()) return false;
        error = std::string("eConf member \"") + name + "\" has the wrong type";
        return true;
    };
    return !bad("challOpen", &Json::is_boolean) && !bad("challStart", &Json::is_number_integer) &&
           !bad("challEnd", &Json::is_number_integer);
}

} // namespace

// Player members are applied inside the loop, while "eConf" and "activityData" are only remembered
// and handed on afterwards, wherever they stood in the data. A false result can therefore still
// come with changed members, a fired event and a synced configuration.
bool PlayerData::ParseUserData(const Json& data) {
    engine::LogInfo("start parse userdate");
    if (data.is_null()) return false;
    if (!data.is_object()) {
        engine::LogError(std::string("user data from the server is ") + data.type_name() + ", not an object");
        return false;
    }
    // Members apply in document order, "eConf" where it stands as if it were a nested record: a
    // member of the wrong type (in "eConf" too) stops there, the members before it kept.
    std::string error;
    bool fits = true;
    int applied = 0;
    const Json* eConf = nullptr;
    const Json* activity = nullptr;
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (it.key() == "eConf") {
            eConf = &it.value();
            const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
            fits = (!conf || conf->CanSync(*eConf, &error)) && ChallengeMembersFit(*eConf, error);
        } else if (it.key() == "activityData") {
            // Accepted whatever its type; without an object holding "typo" it is ignored later.
            activity = &it.value();
        } else {
            fits = PopulateMember(*this, it.key(), it.value(), &error);
        }
        if (!fits) break;
        ++applied;
    }
    if (!fits)
        engine::LogError("user data from the server stopped at " + error + "; the members before it are kept");
    // Stops before any event when nothing was usable, as with an empty object or a bad first
    // member. An "eConf" that failed its check still goes on, since the members before its bad one
    // are to be kept.
    if (applied == 0 && !eConf) return false;
    KeepToRanges("from the server");
    GameGlobal::Instance().EventManager().OnUserDataChange.Invoke();
    auto& hooks = ModeHooks::Instance();
    if (eConf) {
        ConfigMgr::Instance().SyncOnline(*eConf);
        auto open = ChallengeMember<bool>(*eConf, "challOpen");
        // A missing or mistyped switch counts as open.
        if (hooks.challengeConfigOpen) hooks.challengeConfigOpen(open.value_or(true));
        auto start = ChallengeMember<int>(*eConf, "challStart");
        auto end = ChallengeMember<int>(*eConf, "challEnd");
        // -1 marks a missing hour. The hours go out only as a pair: a start of 6 with no end
        // leaves the handler uncalled.
        int s = start.value_or(-1), e = end.value_or(-1);
        if (s != -1 && e != -1 && hooks.challengeConfigOpenHour) hooks.challengeConfigOpenHour(s, e);
    }
    if (activity && activity->is_object() && activity->contains("typo")) parseActivityData(activity->at("typo"));
    // UseTips counts up from here again, even after data that was applied only in part.
    usedServerTipCnt = 0;
    if (roleLvl <= 0) roleLvl = 1;
    if (houseLvl <= 0) houseLvl = 1;
    if (dayStartLvl <= 0) dayStartLvl = 1;
    // Partly applied data leaves hasHandled at its earlier value.
    if (!fits) return false;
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
