/*
 * Keeps the client's unsent changes in the preference store and imports saves of earlier editions.
 * The idiom sets are loaded on first use into the singleton, changed in memory, then written back
 * and flushed at once; the data-changed flag is stored without a flush and announced by an event.
 * Both imports follow one path: check the platform, check and set a run-once mark, parse the
 * host's text, fill the player, then call KeepToRanges and set hasHandled. The web import takes
 * its user data as a whole or not at all, while the native one takes each member it can read.
 */
#include "game/data/player/SyncLocal.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/ModeHooks.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SavedText.h"

#include <charconv>

namespace game {

using engine::PlayerPrefs;

SyncLocal& SyncLocal::Instance() {
    return engine::Runtime::Current().Singleton<SyncLocal>();
}

ModeHooks& ModeHooks::Instance() {
    return engine::Runtime::Current().Singleton<ModeHooks>();
}

bool SyncLocal::DataChanged() {
    return PlayerPrefs::GetInt("data_changed", 0) != 0;
}

void SyncLocal::SetDataChanged(bool changed) {
    // With the gate shut, clearing is ignored just as setting is, so the stored flag keeps its
    // last value.
    if (!Instance().dataChangeOpen) return;
    PlayerPrefs::SetInt("data_changed", changed ? 1 : 0);
    if (!changed) return;
    engine::LogInfo("data changed fire");
    // Raised after the flag is stored, so a listener that asks DataChanged gets true. Each marking
    // raises it, even when the flag was already set; clearing the flag raises nothing.
    GameGlobal::Instance().EventManager().OnLocalDataChanged.Invoke();
}

int64_t SyncLocal::TimeDiff() {
    return TimeUtil::TimeDiff();
}

void SyncLocal::SetTimeDiff(int64_t seconds) {
    TimeUtil::SetTimeDiff(seconds);
}

bool SyncLocal::HasLocalData() {
    return PlayerPrefs::GetString("hasLocalData") == "true";
}

std::set<std::string>& SyncLocal::Load(std::optional<std::set<std::string>>& slot, const char* key) {
    // A filled slot is returned as it is, so the text is parsed once per run and later edits of
    // the key by other code go unnoticed. The reference points into the singleton, which lets
    // callers edit the set in place and then Store it.
    if (slot) return *slot;
    slot.emplace();
    std::string text = PlayerPrefs::GetString(key, "[]");
    std::string error;
    auto j = ParseJson(text, &error);
    if (!j || !ReadStringSet(*j, *slot, &error)) {
        // A failed read may have added some items already; clearing keeps a partial set from being
        // used. The raw text is set aside because the next Store overwrites the key.
        slot->clear();
        SavedText::SetAsideDamaged(key, text, error);
    }
    return *slot;
}

void SyncLocal::Store(const std::set<std::string>& set, const char* key) {
    PlayerPrefs::SetString(key, DumpStringSet(set));
    SavedText::Flush();
}

const std::set<std::string>& SyncLocal::Record() {
    return Load(Instance().record_, "recordIdiom");
}
const std::set<std::string>& SyncLocal::Del() {
    return Load(Instance().del_, "delIdiom");
}
const std::set<std::string>& SyncLocal::ReportIdioms() {
    return Load(Instance().reportIdioms_, "reportIdioms");
}

void SyncLocal::RecordIdiom(const std::string& idiom) {
    auto& s = Instance();
    auto& del = Load(s.del_, "delIdiom");
    // A waiting removal and a new addition cancel out: with "A" in the removals, recording "A"
    // empties that entry and adds nothing to the additions. Together with DelIdiom this keeps an
    // idiom from waiting in both sets.
    if (del.erase(idiom)) {
        Store(del, "delIdiom");
        return;
    }
    auto& record = Load(s.record_, "recordIdiom");
    // insert reports whether the idiom was new, so a repeat costs no write and no flush.
    if (record.insert(idiom).second) Store(record, "recordIdiom");
}

void SyncLocal::DelIdiom(const std::string& idiom) {
    auto& s = Instance();
    auto& record = Load(s.record_, "recordIdiom");
    // The mirror of RecordIdiom: an addition still waiting is withdrawn, and no removal is queued
    // for it.
    if (record.erase(idiom)) {
        Store(record, "recordIdiom");
        return;
    }
    auto& del = Load(s.del_, "delIdiom");
    if (del.insert(idiom).second) Store(del, "delIdiom");
}

bool SyncLocal::AddReportIdioms(const std::string& idiom) {
    auto& set = Load(Instance().reportIdioms_, "reportIdioms");
    // A repeat leaves before the store, so the caller can use the result to report each idiom
    // once.
    if (!set.insert(idiom).second) return false;
    Store(set, "reportIdioms");
    return true;
}

void SyncLocal::ClearBookChanges() {
    auto& s = Instance();
    // Loading before clearing fills the slots, so a later Record or Del returns the empty sets,
    // and an unreadable text is set aside before its key is overwritten.
    Load(s.record_, "recordIdiom").clear();
    Load(s.del_, "delIdiom").clear();
    // Both keys are written directly and share the one flush below, where two calls of Store would
    // flush twice.
    PlayerPrefs::SetString("recordIdiom", "[]");
    PlayerPrefs::SetString("delIdiom", "[]");
    SavedText::Flush();
}

namespace {

bool NotEmptyMember(const Json& obj, const char* name) {
    // The lookup below is on a const object and needs the member to exist, so this test has to
    // come first. A missing member, null and an empty text count as empty; 0, false and {} do not,
    // since their dumped text has characters.
    if (!obj.contains(name)) return false;
    const Json& v = obj[name];
    if (v.is_null()) return false;
    return !(v.is_string() ? v.get<std::string>().empty() : Dump(v).empty());
}

// The twelve members the HTML5 edition always wrote.
struct WebUserData {
    // A staging record: the web save is read into this first, so a failed read leaves the player
    // untouched.
    int m_nLevel = 0, m_nRound = 0, m_nRoleLvl = 0, m_nHouseLvl = 0, m_nEnergy = 0;
    int32_t m_nLastRecoverT = 0;
    int m_nNextWifeId = 0, m_nMarryCnt = 0, m_nServerTipCnt = 0, usedServerTipCnt = 0;
    bool isAuth = false;
    std::vector<int> m_arrWives;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("m_nLevel", s.m_nLevel);
        v("m_nRound", s.m_nRound);
        v("m_nRoleLvl", s.m_nRoleLvl);
        v("m_nHouseLvl", s.m_nHouseLvl);
        v("m_nEnergy", s.m_nEnergy);
        v("m_nLastRecoverT", s.m_nLastRecoverT);
        v("m_nNextWifeId", s.m_nNextWifeId);
        v("m_nMarryCnt", s.m_nMarryCnt);
        v("m_nServerTipCnt", s.m_nServerTipCnt);
        v("usedServerTipCnt", s.usedServerTipCnt);
        v("isAuth", s.isAuth);
        v("m_arrWives", s.m_arrWives);
    }
    // Repeats the keys of Fields, because LoadWebLocalData checks that each one is present before
    // it reads. A key added to one list belongs in the other as well.
    static constexpr const char* names[] = {
        "m_nLevel",      "m_nRound",    "m_nRoleLvl",      "m_nHouseLvl",      "m_nEnergy", "m_nLastRecoverT",
        "m_nNextWifeId", "m_nMarryCnt", "m_nServerTipCnt", "usedServerTipCnt", "isAuth",    "m_arrWives"};
};

void Guarded(const char* begin, const char* end, const char* failed, const std::function<void()>& step) {
    engine::LogInfo(begin);
    // Keeps a failing step from stopping the caller, so a bad judgeState still lets chipInfo be
    // imported. Only exceptions derived from std::exception are caught; the end message appears
    // only when the step returns normally.
    try {
        step();
        engine::LogInfo(end);
    } catch (const std::exception& e) {
        engine::LogError(e.what());
        engine::LogError(failed);
    }
}

} // namespace

void SyncLocal::LoadWebLocalData(PlayerData& player, std::string_view hostText) {
    engine::LogInfo("handle web 0 ");
    // Tested before the mark is set, so a start on another platform does not use up the import.
    if (InitMark::Instance().platform != "iOS") return;
    engine::LogInfo("handle web 1");
    if (PlayerPrefs::GetInt("webLoaded", 0) == 1) return;
    engine::LogInfo("handle web 2");
    // Stored first: the import runs at most once, whatever follows.
    PlayerPrefs::SetInt("webLoaded", 1);
    std::string text(hostText);
    engine::LogInfo("handle web 3");
    if (text.empty()) return;
    engine::LogInfo("web data str: " + engine::LogExcerpt(text));
    std::string error;
    auto obj = ParseJson(text, &error);
    if (!obj || !obj->is_object()) {
        engine::LogError("web save is not a JSON object: " + (error.empty() ? "wrong kind" : error));
        return;
    }
    if (!obj->contains("userData")) return;
    const Json& userData = (*obj)["userData"];
    std::string compact = userData.is_string() ? userData.get<std::string>() : Dump(userData);
    // An empty text or the word "undefined" is treated as no save and ends the import without an
    // error.
    if (compact.empty() || compact == "undefined") return;
    WebUserData web;
    // Every name must be present, or nothing is imported. Without this check a missing member
    // could pass as a zero and overwrite real progress.
    for (const char* name : WebUserData::names)
        if (!userData.is_object() || !userData.contains(name)) {
            engine::LogError(std::string("web save lacks \"") + name + "\"; nothing imported");
            return;
        }
    if (!Populate(web, userData, &error)) {
        engine::LogError("web save cannot be read (" + error + "); nothing imported");
        return;
    }
    player.level = web.m_nLevel;
    player.round = web.m_nRound;
    player.roleLvl = web.m_nRoleLvl;
    player.houseLvl = web.m_nHouseLvl;
    player.energy = web.m_nEnergy;
    player.lastUEnergyT = web.m_nLastRecoverT;
    player.nextWife = web.m_nNextWifeId;
    player.marryCnt = web.m_nMarryCnt;
    player.tipCnt = web.m_nServerTipCnt;
    player.usedServerTipCnt = web.usedServerTipCnt;
    player.isAuth = web.isAuth;
    player.wives = web.m_arrWives;
    // Runs before SetDataChanged, so listeners of the event see the record after this step.
    player.KeepToRanges("from the web save");
    player.hasHandled = true;
    SetDataChanged(true);
    // This and the two mode imports below are reached only after the user data was taken; a
    // refused userData also leaves the clock offset and the mode data alone.
    if (NotEmptyMember(*obj, "timeDiff")) {
        const Json& diff = (*obj)["timeDiff"];
        int64_t value = 0;
        if (diff.is_number()) {
            if (auto v = engine::JsonNumber<int64_t>(diff))
                SetTimeDiff(*v);
            else
                engine::LogError("web save timeDiff is out of range; skipped");
        } else if (diff.is_string()) {
            std::string s = diff.get<std::string>();
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
            // The whole text has to be a number: "3600" sets the offset to 3600, while "3600s"
            // stops at the "s" and is ignored, as is a value too large for 64 bits.
            if (ec == std::errc() && end == s.data() + s.size()) SetTimeDiff(value);
        }
    }
    auto& hooks = ModeHooks::Instance();
    if (NotEmptyMember(*obj, "judgeState"))
        Guarded("开始同步网页版本————断案离线数据", "结束同步网页版本————断案离线数据",
                "同步网页版本————断案离线数据出错了", [&] {
                    // Without an installed handler the step does nothing, though the start and end
                    // messages are still logged.
                    if (hooks.importWebJudgeState) hooks.importWebJudgeState((*obj)["judgeState"]);
                });
    if (NotEmptyMember(*obj, "chipInfo"))
        Guarded("开始同步网页版本————字块离线数据", "结束同步网页版本————字块离线数据",
                "同步网页版本————字块离线数据出错了", [&] {
                    if (hooks.importWebChipInfo) hooks.importWebChipInfo((*obj)["chipInfo"]);
                });
}

void SyncLocal::LoadNativeEditionLocalData(PlayerData& player, std::string_view hostText) {
    if (InitMark::Instance().platform != "iOS") return;
    if (PlayerPrefs::GetInt(NativeLoadedKey, 0) == 1) return;
    // Set before the text is looked at, so an empty or unreadable text also uses up the one
    // attempt.
    PlayerPrefs::SetInt(NativeLoadedKey, 1);
    std::string text(hostText);
    if (text.empty()) return;
    engine::LogInfo("native edition data: " + engine::LogExcerpt(text));
    std::string error;
    auto obj = ParseJson(text, &error);
    if (!obj || !obj->is_object()) {
        engine::LogError("native edition save is not a JSON object; nothing imported");
        return;
    }
    // Takes each number on its own: a missing member leaves the player's value alone, and a wrong
    // one is logged and skipped without stopping the others.
    auto readInt = [&](const char* name, int& field) {
        auto member = obj->find(name);
        if (member == obj->end()) return;
        if (auto v = engine::JsonNumber<int>(*member)) {
            field = *v;
            engine::LogInfo(std::string("native edition ") + name + ": " + std::to_string(field));
        } else {
            engine::LogError(std::string("native edition ") + name + " is not a whole number in range; skipped");
        }
    };
    readInt("level", player.level);
    readInt("roleLvl", player.roleLvl);
    readInt("houseLvl", player.houseLvl);
    if (obj->contains("wives") && (*obj)["wives"].is_string()) {
        std::string list = (*obj)["wives"].get<std::string>();
        size_t start = 0;
        // Splits at commas. The start may equal the size, which is a valid position for substr:
        // "3,5," gives "3", "5" and a last empty item, which is logged as not a number. An empty
        // list skips the loop.
        while (start <= list.size() && !list.empty()) {
            size_t comma = list.find(',', start);
            std::string item =
                list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            int id = 0;
            auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
            // The number has to fill the item, so "7a" and " 7" are both refused; from_chars does
            // not skip spaces.
            if (ec != std::errc() || end != item.data() + item.size())
                engine::LogError("native edition retainer id \"" + item + "\" is not a number; skipped");
            else if (ConfigMgr::Instance().GetWifeConf(id))
                player.wives.push_back(id);
            else
                engine::LogInfo("native edition retainer " + item + " has no row; dropped");
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    player.KeepToRanges("from the native edition");
    player.hasHandled = true;
    engine::LogInfo("native edition data imported");
}

} // namespace game
