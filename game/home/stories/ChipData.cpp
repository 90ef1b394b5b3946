/*
 * Keeps the player's story chips: copies owned per index, the chip waiting to be received, the one
 * after it, the stories already rewarded and the chips still marked new. getRewardChipIdx moves
 * the next chip into the waiting place, and receiveChipRwd counts it, saves and asks the server
 * for another. State is saved locally before a report goes out, so a failed request loses nothing.
 * Owned chips come in two forms: a list with one entry per copy in saves and web imports, and an
 * object of counts from the server.
 */
#include "game/home/stories/ChipData.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameDefines.h"
#include "game/core/GameGlobal.h"
#include "game/data/net/Requets.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/ModeHooks.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SavedText.h"

#include "host/EventAnalytics.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace game {

using engine::PlayerPrefs;

namespace {

void Fire(const char* name) {
    GameGlobal::Instance().EventManager().FireEvent(name);
}

// A missing member gives no value, an unreadable one gives 0. ImportWebChipInfo needs the
// difference: it keeps its old number only when the member is missing.
std::optional<int> IntMember(const Json& data, const char* name) {
    if (!data.contains(name)) return std::nullopt;
    auto v = engine::JsonNumber<int>(data[name]);
    if (!v) engine::LogWarning(std::string("chip state: \"") + name + "\" is not an int; taken as 0");
    return v.value_or(0);
}

int Copies(int count, int idx) {
    if (count <= ChipData::MaxCopies) return count;
    engine::LogWarning("chip state: " + std::to_string(count) + " copies of chip " + std::to_string(idx) +
                       " cut to " + std::to_string(ChipData::MaxCopies));
    return ChipData::MaxCopies;
}

// A list of chip indexes, each once per copy, grouped into counts.
std::map<int, int> CountCopies(const Json& list) {
    std::map<int, int> counts;
    if (!list.is_array()) return counts;
    for (const auto& item : list) {
        auto idx = engine::JsonNumber<int>(item);
        if (!idx || !ChipData::IsChipIndex(*idx)) {
            engine::LogWarning("chip state: " + item.dump() + " in \"got\" is no chip; passed over");
            continue;
        }
        // A new index starts at 0 here. Copies beyond MaxCopies are dropped without a warning.
        int& n = counts[*idx];
        if (n < ChipData::MaxCopies) ++n;
    }
    return counts;
}

// The server's form: chip indexes as decimal keys, counts as values.
std::map<int, int> CountsOf(const Json& got) {
    std::map<int, int> counts;
    if (!got.is_object()) return counts;
    for (auto it = got.begin(); it != got.end(); ++it) {
        const std::string& key = it.key();
        int idx = 0;
        // The end position is checked too, because from_chars stops at the first character that is
        // no digit: "12x" would otherwise pass as 12.
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), idx);
        auto count = engine::JsonNumber<int>(it.value());
        if (ec != std::errc() || end != key.data() + key.size() || !ChipData::IsChipIndex(idx) || !count) {
            engine::LogWarning("chip state: \"" + key + "\": " + it.value().dump() + " is no chip count; passed over");
            continue;
        }
        // Counts of zero or less leave no entry, which getChipCntByIdx reads as 0 all the same.
        if (*count > 0) counts[idx] = Copies(*count, idx);
    }
    return counts;
}

// Entries that are not ints are skipped silently and repeated ids fall together.
std::set<int> IdSet(const Json& list) {
    std::set<int> ids;
    if (!list.is_array()) return ids;
    for (const auto& item : list)
        if (auto id = engine::JsonNumber<int>(item)) ids.insert(*id);
    return ids;
}

} // namespace

ChipData& ChipData::Instance() {
    return engine::Runtime::Current().Singleton<ChipData>();
}

ChipData::ChipData() {
    // The hook is installed when the singleton is first built, so an import can reach it only
    // after something has called Instance.
    ModeHooks::Instance().importWebChipInfo = [](const Json& chipInfo) { Instance().ImportWebChipInfo(chipInfo); };
}

void ChipData::LoadFromLocal() {
    std::string newText = PlayerPrefs::GetString(NewChipKey, "");
    if (!newText.empty()) {
        auto j = SavedText::Read(NewChipKey, "");
        // The list is cleared even when the text turns out unreadable. The chip state below is
        // treated differently: text that is no object leaves it as it was.
        NewGetChipList.clear();
        if (j && j->is_array())
            for (const auto& item : *j)
                if (auto idx = engine::JsonNumber<int>(item); idx && IsChipIndex(*idx)) NewGetChipList.insert(*idx);
    }
    std::string text = PlayerPrefs::GetString(ChipInfoKey, "");
    if (text.empty()) return;
    auto j = SavedText::Read(ChipInfoKey, "");
    if (!j || !j->is_object()) return;
    NextChip = IntMember(*j, "nextChip").value_or(0);
    CurrentChip = IntMember(*j, "remainingChip").value_or(0);
    HasGotChips = j->contains("got") ? CountCopies((*j)["got"]) : std::map<int, int>{};
    GotRewordIdioms = j->contains("rewardIdiom") ? IdSet((*j)["rewardIdiom"]) : std::set<int>{};
}

// Replaces the whole state: a member the data lacks becomes 0 or empty. The chips marked new are
// not touched. The callers make sure data is an object.
void ChipData::ReplaceFrom(const Json& data) {
    NextChip = IntMember(data, "nextChip").value_or(0);
    CurrentChip = IntMember(data, "remainingChip").value_or(0);
    GotRewordIdioms = data.contains("rewardIdiom") ? IdSet(data["rewardIdiom"]) : std::set<int>{};
    HasGotChips = data.contains("got") ? CountsOf(data["got"]) : std::map<int, int>{};
}

engine::Task<void> ChipData::SyncChipInfo() {
    // Below the starting level or offline the local state simply stays in force, as it does after
    // a failed request.
    if (PlayerData::Instance().level < SyncFromLevel || !InitMark::Instance().hasNetwork) co_return;
    Requets::GetChipInfo request;
    request.uid = PlayerData::Instance().GetUidStr();
    auto ctx = request.Send();
    if (!ctx) co_return;
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    if (ctx->code == ResponseCode::OK) {
        const Json& r = ctx->response;
        if (r.is_object() && r.contains("data") && r["data"].is_object()) {
            Instance().ReplaceFrom(r["data"]);
            Instance().saveChipInfo();
            // Fired after the replacement and the save, so listeners read the new counts.
            Fire(GameDefines::EventNames::CHIP_CNT_CHANGE);
        }
    } else if (ctx->code == ResponseCode::TIMEOUT) {
        engine::LogWarning("send getChipInfo request network error");
    } else {
        engine::LogWarning("send getChipInfo request failed");
    }
}

void ChipData::LoadFromChallengeData(const Json* data) {
    if (!data || !data->is_object()) return;
    // Only memory changes here; nothing is saved or announced.
    ReplaceFrom(*data);
}

void ChipData::ImportWebChipInfo(const Json& chipInfo) {
    if (!chipInfo.is_object()) return;
    // Missing numbers keep their present values, while the two lists below become empty when
    // missing.
    if (auto v = IntMember(chipInfo, "remainingChip")) CurrentChip = *v;
    if (auto v = IntMember(chipInfo, "nextChip")) NextChip = *v;
    HasGotChips = CountCopies(chipInfo.contains("got") ? chipInfo["got"] : Json::array());
    GotRewordIdioms = IdSet(chipInfo.contains("rewardIdiom") ? chipInfo["rewardIdiom"] : Json::array());
}

int ChipData::getRewardChipIdx() {
    // 0 stands for no chip. The move happens once: with NextChip 12 the first call makes
    // CurrentChip 12, and later calls return 12 again until it is received.
    if (NextChip != 0) {
        CurrentChip = NextChip;
        NextChip = 0;
    }
    return CurrentChip;
}

engine::Task<bool> ChipData::receiveChipRwd() {
    // CurrentChip is normally filled by getRewardChipIdx; without one there is nothing to receive.
    // Past this point the answer is true whatever the network does, because the chip is recorded
    // locally.
    if (CurrentChip == 0) co_return false;
    int idx = CurrentChip;
    int& count = HasGotChips[idx];
    count = std::min(count + 1, MaxCopies);
    addNewGotChip(idx, false);
    // Recorded and saved before the report goes out: a restart while it is on its way, or after it
    // failed, neither reveals the chip again nor counts it twice.
    CurrentChip = 0;
    saveChipInfo();
    if (!InitMark::Instance().hasNetwork) co_return true;
    Requets::GetChallInfo request;
    request.uid = PlayerData::Instance().GetUidStr();
    auto ctx = request.Send();
    if (!ctx) co_return true;
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    if (ctx->code == ResponseCode::OK) {
        engine::LogInfo("send get chip request succeed");
        const Json& r = ctx->response;
        if (r.is_object() && r.contains("data") && r["data"].is_object()) {
            ChipData& me = Instance();
            // The reply names the chip to come, or 0 if it has none. A second save is needed,
            // since the first was made before this was known.
            me.NextChip = IntMember(r["data"], "nextChip").value_or(0);
            me.saveChipInfo();
            me.UpdateChipStats();
        }
    } else if (ctx->code == ResponseCode::TIMEOUT) {
        engine::LogWarning("send get chip request network error");
    } else {
        engine::LogWarning("send get chip request failed");
    }
    co_return true;
}

engine::Task<bool> ChipData::getIdiomReward(int storyId) {
    // The rewarded check has to be there on its own, because HasIdiomFinished also answers true
    // for a story already rewarded.
    if (hasIdiomRewarded(storyId) || !HasIdiomFinished(storyId)) co_return false;
    GotRewordIdioms.insert(storyId);
    PlayerData::Instance().AddEnergy(StoryRewardEnergy, false);
    // Saved before the report, so the claim holds whatever the reply.
    saveChipInfo();
    Requets::GetStoryReWard request;
    request.uid = PlayerData::Instance().GetUidStr();
    request.sid = storyId;
    auto ctx = request.Send();
    if (!ctx) co_return true;
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    if (ctx->code == ResponseCode::OK) engine::LogInfo("send story reward request succeed");
    else if (ctx->code == ResponseCode::TIMEOUT) engine::LogWarning("send story reward request network error");
    else engine::LogWarning("send story reward request failed");
    co_return true;
}

bool ChipData::HasIdiomFinished(int storyId) const {
    // A claimed story stays finished even if the counts held now would not complete it.
    if (hasIdiomRewarded(storyId)) return true;
    for (int k = 1; k <= 4; ++k)
        if (getChipCnt(storyId, k) <= 0) return false;
    return true;
}

int ChipData::getChipCntByIdx(int idx) const {
    // Looked up with find, so asking for a chip the player lacks adds no empty entry.
    auto it = HasGotChips.find(idx);
    return it == HasGotChips.end() ? 0 : it->second;
}

void ChipData::addNewGotChip(int idx, bool) {
    // A chip already marked new changes nothing, so the write and the flush are skipped. The
    // second parameter has no effect.
    if (!NewGetChipList.insert(idx).second) return;
    Json list = Json::array();
    for (int i : NewGetChipList)
        list.push_back(i);
    PlayerPrefs::SetString(NewChipKey, Dump(list));
    SavedText::Flush();
}

void ChipData::CleanNewGotChip() {
    NewGetChipList.clear();
    PlayerPrefs::SetString(NewChipKey, "");
    SavedText::Flush();
    // Fired last, when the mark is gone both from memory and from the saved text.
    Fire(GameDefines::EventNames::NEW_CHIP_STATE);
}

SaveChipData ChipData::ToSaveChipData() const {
    SaveChipData save;
    save.nextChip = NextChip;
    save.remainingChip = CurrentChip;
    save.rewardIdiom.assign(GotRewordIdioms.begin(), GotRewordIdioms.end());
    // The reverse of CountCopies: an index held twice is written twice. The clamp also keeps a
    // negative count from turning into a huge size_t.
    for (auto [idx, count] : HasGotChips)
        save.got.insert(save.got.end(), static_cast<size_t>(std::clamp(count, 0, MaxCopies)), idx);
    return save;
}

void ChipData::saveChipInfo() {
    PlayerPrefs::SetString(ChipInfoKey, Serialize(ToSaveChipData()));
    SavedText::Flush();
}

void ChipData::UpdateChipStats() const {
    int stories = 0;
    // Stories 1 to 10 are checked, and the chip total includes duplicates: counts of 2 and 1 make
    // 3.
    for (int id = 1; id <= 10; ++id)
        if (HasIdiomFinished(id)) ++stories;
    int64_t chips = 0;
    for (auto [idx, count] : HasGotChips)
        chips += count;
    TrackUtil::EventSdk().UserSet({{"collect_idiom", stories}, {"collect_chip", chips}});
}

} // namespace game
