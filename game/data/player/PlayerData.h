#pragma once
// The one record of the player: identity, progress, counters, membership and the idiom book.
// Saved as one JSON text under "player_data" (the book apart, under "idiom"); the server's user
// object is poured over it by ParseUserData.

#include "engine/Math.h"
#include "engine/Task.h"
#include "game/core/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ConfLvl;

// Leaderboard lists fetched this run, as the server sent their entries; the leaderboards read
// them.
struct TempInfo {
    std::vector<Json> challengeItemInfos;
    std::vector<Json> dailyItemInfos;
    std::vector<Json> worldItemInfos;
    std::vector<Json> weekItemInfos;
    std::vector<Json> comboItemInfos;
};

class PlayerData {
public:
    enum class NextLevelUpState { NothingUpAble = 0, RoleUpAble = 1, WifeUpAble = 2, HouseUpAble = 3 };

    static constexpr const char* SaveKey = "player_data";
    static constexpr const char* IdiomKey = "idiom";

    // The record of this run (a runtime singleton); UserData::me names the same object.
    static PlayerData& Instance();

    int uid = 0;
    std::optional<std::string> name;
    int gender = 0;
    std::optional<std::string> headImg;
    int64_t loginAt = 0;
    int64_t createAt = 0;
    bool isAuth = false;
    int level = 0;
    int round = 0;
    int energy = 0;
    int64_t lastUEnergyT = 0;
    int tipCnt = 0;
    int roleLvl = 0;
    int houseLvl = 0;
    std::vector<int> wives;
    int nextWife = 0;
    int marryCnt = 0;
    int dayStartLvl = 0;
    int flower = 0;
    std::optional<std::string> questionId;
    int quesAnsCnt = 0;
    int64_t lastQuesT = 0;
    int poemGameLeft = 0;
    bool allowNotify = false;
    bool hasGift = false;
    int finishScore = 0;
    int curLevelMaxCombo = 0;
    int usedServerTipCnt = 0;
    std::set<std::string> collectIdiom;
    int64_t membership = 0;
    bool isForeverMember = false;
    TempInfo temp;
    bool hasHandled = false;
    // Cursor of the upgrade search.
    int nextUpdateLvl = 1;

    // The saved fields, in the order of the saved text.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("uid", s.uid);
        v("name", s.name);
        v("gender", s.gender);
        v("headImg", s.headImg);
        v("loginAt", s.loginAt);
        v("createAt", s.createAt);
        v("isAuth", s.isAuth);
        v("level", s.level);
        v("round", s.round);
        v("energy", s.energy);
        v("lastUEnergyT", s.lastUEnergyT);
        v("tipCnt", s.tipCnt);
        v("roleLvl", s.roleLvl);
        v("houseLvl", s.houseLvl);
        v("wives", s.wives);
        v("nextWife", s.nextWife);
        v("marryCnt", s.marryCnt);
        v("dayStartLvl", s.dayStartLvl);
        v("flower", s.flower);
        v("questionId", s.questionId);
        v("quesAnsCnt", s.quesAnsCnt);
        v("lastQuesT", s.lastQuesT);
        v("poemGameLeft", s.poemGameLeft);
        v("allowNotify", s.allowNotify);
        v("hasGift", s.hasGift);
        v("usedServerTipCnt", s.usedServerTipCnt);
        v("membership", s.membership);
        v("isForeverMember", s.isForeverMember);
    }

    // The values of a fresh player; other fields keep theirs.
    void Init();
    // Reads "player_data" and "idiom". A text that cannot be read is set aside (logged) and the
    // record stays as it is, as if nothing had been saved.
    void LoadFromLocal();
    // Writes "player_data"; the caller flushes the store.
    void SaveToLocal();
    std::string Serialize() const;
    // Populates the record from a JSON object text; false when it cannot, the members before a
    // member of the wrong type staying applied.
    bool Deserialize(const std::string& dataStr);
    // Applies the server's user object in document order, its "eConf" where it stands: a member of
    // the wrong type (in "eConf" too) stops there with the members before it kept, logged, and
    // answers false. False for none.
    bool ParseUserData(const Json& data);
    // Brings every number back into the range its meaning allows and keeps only known retainers,
    // each once; what was changed is logged with `from` (the save, the server's reply).
    void KeepToRanges(std::string_view from);
    bool ParseUserDataInGame(const Json& data);
    void parseActivityData(const Json& typo);
    std::string GetUidStr() const { return std::to_string(uid); }

    // ---- energy, hints and membership (EnergyRules.cpp) ----
    int GetEnergyRecoverT() const;
    // The cap of regeneration: maxE of the online configuration, or its default before one arrived.
    static int EnergyCap();
    // One regeneration step toward the online cap; the auto-save calls it once a second.
    void UpdateEnergy();
    // Refused (false, nothing changes) when fewer than cnt points are held.
    bool UseEnergy(int cnt);
    // No bound either way; the event carries count when fireChnaged.
    void AddEnergy(int count, bool fireChnaged);
    void FireEnergyChangedForUI(int add);
    bool HasEnergy(int cnt) const { return energy >= cnt; }
    int GetFreeEnergy(int add);
    bool IsEnergyInfinite() const;
    bool CanUseTips() const { return tipCnt > 0; }
    bool UseTips();
    void AddTipCnt(int count, bool needFire);
    bool IsVIP() const;
    bool isLifeVIP() const { return isForeverMember; }

    // ---- levels, rank, house, retainers and the idiom book (PlayerRules.cpp) ----
    bool isUnlocked() const { return round != 0; }
    bool UnlockLvl();
    void PassRound(int lastLevel);
    bool CanPlayerUpgradeStatus() const;
    const ConfLvl* FindNextLevelUpConf() const;
    NextLevelUpState findNextLevelUpState();
    bool UpgradeRoleLvl();
    bool UpgradeHouseLvl();
    int GetSafeNextWife();
    // The position of the new retainer in wives, or -1 when the draw gave energy or hints.
    int MarryWife();
    int AddWife(int newWife);
    int GetWifeCnt() const { return static_cast<int>(wives.size()); }
    std::vector<int> GetWifeIdArr() const { return wives; }
    int GetSinceWifeCnt() const { return marryCnt; }
    bool IsIdiomRecorded(const std::string& idiom) const { return collectIdiom.contains(idiom); }
    // None on success, else the message to show.
    std::optional<std::string> RecordIdiom(const std::string& idiom);
    std::optional<std::string> DelIdiom(const std::string& idiom);
    engine::Task<void> SyncIdiomBook();
    engine::Task<void> ReportIdiom(std::string idiom);
    bool IdiomHaveReport(const std::string& word) const;

    // ---- server reports: fire-and-forget, nothing while offline ----
    engine::Task<void> SendUnlockLevel(int lvl, bool unlock);
    engine::Task<void> SendPassLevel();
    engine::Task<void> SendUpdateRole();
    engine::Task<void> SendUpdateHouse();
    engine::Task<void> SendMarryWife();
    // Collects the gifts the server holds (when one is flagged, or forced) and queues them on the
    // reward popup at `pos`; true when some were queued.
    engine::Task<bool> CheckHasGift(bool force, engine::Vector3 pos);
    engine::Task<void> SendRecordIdiom(std::string idiom);
    engine::Task<void> SendDelIdiom(std::string idiom);
    engine::Task<void> SendUseTip();
    engine::Task<void> SendGetEnergy();
    int64_t GetFakeUid() const { return uid == 0 ? 0 : static_cast<int64_t>(uid) * 2 + 10005; }
};

struct UserData {
    // The same object as PlayerData::Instance().
    static PlayerData& me() { return PlayerData::Instance(); }
};

} // namespace game
