// Levels, rank, house, retainers and the idiom book.

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
#include "game/data/player/ConstVal.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerCalls.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/data/player/SyncLocal.h"

#include <algorithm>

namespace game {

// The hooks belong to the current runtime. The rules test a hook before calling it, so they also
// work where none has been set.
RuleHooks& RuleHooks::Instance() {
    return engine::Runtime::Current().Singleton<RuleHooks>();
}

namespace {

using playercalls::Call;
using playercalls::CodeOf;
using playercalls::LogOutcome;
using playercalls::Online;

// Uses the default of OnlineConf until an online configuration is there. A value of 0 or below
// counts as 1.
int TopLevel() {
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    // The server's number: one past it must still be a level.
    return std::clamp(conf ? conf->topLvl : OnlineConf{}.topLvl, 1, ConstVal::CountInifinite);
}

GameEvents& Events() {
    return GameGlobal::Instance().EventManager();
}

// Separates the words with commas in set order, with none at the end: {a, b} gives "a,b", and an
// empty set gives an empty text.
std::string Join(const std::set<std::string>& set) {
    std::string out;
    for (const auto& s : set) {
        if (!out.empty()) out += ',';
        out += s;
    }
    return out;
}

void StoreBook(const std::set<std::string>& book) {
    engine::PlayerPrefs::SetString(PlayerData::IdiomKey, DumpStringSet(book));
}

} // namespace

// Opens the current level for one point of energy. `round` marks it as open, so a second call
// answers true and charges nothing. Both refusals come before the first change, leaving the record
// untouched.
bool PlayerData::UnlockLvl() {
    if (round != 0) return true;
    auto& hooks = RuleHooks::Instance();
    if (!ConfigMgr::Instance().HasLevel(UserData::me().level)) {
        if (hooks.openNoNextTipLayer) hooks.openNoNextTipLayer();
        return false;
    }
    // Also guarantees that UseEnergy(1) below has a point to take, which is why its result is not
    // looked at.
    if (energy <= 0) {
        if (hooks.openGetCoinDialog) hooks.openGetCoinDialog();
        return false;
    }
    round = 1;
    UseEnergy(1);
    finishScore = 0;
    curLevelMaxCombo = 0;
    SendUnlockLevel(level, true).Forget();
    SyncLocal::SetDataChanged(true);
    if (hooks.trackEvent) hooks.trackEvent("unlock_lvl", Json{{"lvl", level}});
    return true;
}

void PlayerData::PassRound(int lastLevel) {
    // A replay of an earlier level earns no progress: at level 13, finishing 12 returns here with
    // nothing reported.
    if (lastLevel < level) return;
    // Reads the level and combo before its first wait: it reports the level just played.
    SendPassLevel().Forget();
    level += 1;
    Events().OnLevelChanged.Invoke(level);
    const int top = TopLevel();
    // One past the top is where a player who finished everything rests. With a top of 500, passing
    // 500 gives 501; passing again gives 502, which is cut back to 501.
    if (level > top) level = top + 1;
    // Locks the new level again, so UnlockLvl charges for it.
    round = 0;
    SyncLocal::SetDataChanged(true);
}

bool PlayerData::CanPlayerUpgradeStatus() const {
    // `level` may stand one past the top, so it is brought back to the last level before the row
    // is looked up. Marriages are compared by `marryCnt`, not by the size of `wives`, since draws
    // of energy or hints count too.
    const ConfLvl* row = ConfigMgr::Instance().GetRelatedLvlConfByLevel(std::min(level, TopLevel()));
    return row && (roleLvl < row->hero || houseLvl < row->house || marryCnt < row->Wife_number);
}

// Looks only at levels still ahead, while findNextLevelUpState searches those already reached.
// Null when nothing is found or the table is not loaded.
const ConfLvl* PlayerData::FindNextLevelUpConf() const {
    auto& cm = ConfigMgr::Instance();
    int at = cm.FindNextLvlUpConf(level + 1, TopLevel(), roleLvl, houseLvl, marryCnt);
    const auto* table = cm.GetLvlConf();
    return at > 0 && table ? table->Find(at) : nullptr;
}

PlayerData::NextLevelUpState PlayerData::findNextLevelUpState() {
    auto& cm = ConfigMgr::Instance();
    int at = cm.FindNextLvlUpConf(nextUpdateLvl, level, roleLvl, houseLvl, marryCnt);
    const auto* table = cm.GetLvlConf();
    const ConfLvl* row = at > 0 && table ? table->Find(at) : nullptr;
    if (!row) return NextLevelUpState::NothingUpAble;
    // The cursor stays on the row found, not behind it, because one row can ask for several
    // upgrades. With hero 3 and house 2 against rank 2 and house 1, the first call answers
    // RoleUpAble; once the rank is raised, the same row answers HouseUpAble.
    nextUpdateLvl = at;
    if (roleLvl < row->hero) return NextLevelUpState::RoleUpAble;
    if (houseLvl < row->house) return NextLevelUpState::HouseUpAble;
    if (marryCnt < row->Wife_number) return NextLevelUpState::WifeUpAble;
    return NextLevelUpState::NothingUpAble;
}

// Climbs one step per call up to the rank the current level allows: from 2 with `hero` at 4, two
// calls succeed and the third answers false.
bool PlayerData::UpgradeRoleLvl() {
    const ConfLvl* row = ConfigMgr::Instance().GetRelatedLvlConfByLevel(std::min(level, TopLevel()));
    if (!row || roleLvl >= row->hero) return false;
    roleLvl += 1;
    SyncLocal::SetDataChanged(true);
    SendUpdateRole().Forget();
    return true;
}

// Follows the same pattern as the rank, bounded by `house` of the row.
bool PlayerData::UpgradeHouseLvl() {
    const ConfLvl* row = ConfigMgr::Instance().GetRelatedLvlConfByLevel(std::min(level, TopLevel()));
    if (!row || houseLvl >= row->house) return false;
    houseLvl += 1;
    SyncLocal::SetDataChanged(true);
    SendUpdateHouse().Forget();
    return true;
}

int PlayerData::GetSafeNextWife() {
    // Off line the client draws every prize; 0 is a record that never had one drawn.
    if (nextWife == 0 && !Online()) nextWife = ConfigMgr::Instance().GetNextWifeId(wives);
    // AddWife does not look for duplicates, so a retainer already held is replaced by a new draw
    // here.
    if (std::find(wives.begin(), wives.end(), nextWife) != wives.end())
        nextWife = ConfigMgr::Instance().GetNextWifeId(wives);
    return nextWife;
}

// Pays out `nextWife` as it stands; the check for a retainer already held is in GetSafeNextWife,
// not here.
int PlayerData::MarryWife() {
    const int code = nextWife;
    int result = -1;
    // The sign and range of the code choose the prize. A positive code is a retainer's id; -120
    // gives 120 % 100 = 20 energy, and -100 gives 0; anything else, 0 included, gives five hints.
    if (code > 0)
        result = AddWife(code);
    else if (code >= -199 && code <= -100)
        AddEnergy((-code) % 100, false); // the marriage screen flies the icons itself
    else
        AddTipCnt(5, true); // the hint badge shows the new count at once
    marryCnt += 1;
    SyncLocal::SetDataChanged(true);
    // Online the server's reply names the next prize. Offline it is drawn at once, after AddWife,
    // so the draw already sees the new retainer in `wives`.
    if (Online())
        SendMarryWife().Forget();
    else
        nextWife = ConfigMgr::Instance().GetNextWifeId(wives);
    return result;
}

int PlayerData::AddWife(int newWife) {
    auto& cm = ConfigMgr::Instance();
    const int rank = cm.GetWifeRankById(newWife);
    // Finds the first retainer of a higher rank, which keeps `wives` ascending and puts a newcomer
    // behind its equals. Adding rank 2 to ranks 1, 2, 2, 4 gives position 3. This relies on the
    // list being in order already.
    auto at = std::find_if(wives.begin(), wives.end(), [&](int id) { return cm.GetWifeRankById(id) > rank; });
    // Worked out before the insert, which invalidates the iterator.
    const int position = static_cast<int>(at - wives.begin());
    wives.insert(at, newWife);
    Events().OnUserDataChange.Invoke();
    SyncLocal::SetDataChanged(true);
    return position;
}

std::optional<std::string> PlayerData::RecordIdiom(const std::string& idiom) {
    // Tested ahead of the limit, so a word already in a full book gets the message about the
    // duplicate.
    if (collectIdiom.contains(idiom)) return idiom + "已经添加到生词本";
    if (static_cast<int>(collectIdiom.size()) >= ConstVal::WordsMaxNum)
        return std::string("收藏的成语已经达到数量上限");
    collectIdiom.insert(idiom);
    // Online, a timed-out report still ends up in the same pending list through SendRecordIdiom.
    if (Online())
        SendRecordIdiom(idiom).Forget();
    else
        SyncLocal::RecordIdiom(idiom);
    StoreBook(collectIdiom);
    Events().OnNewBookIdiom.Invoke();
    return std::nullopt;
}

// Pass a string of its own, not a reference into `collectIdiom`: the text is still read after the
// erase.
std::optional<std::string> PlayerData::DelIdiom(const std::string& idiom) {
    if (!collectIdiom.contains(idiom)) return std::string("您的生词本中没有该成语");
    collectIdiom.erase(idiom);
    if (Online())
        SendDelIdiom(idiom).Forget();
    else
        SyncLocal::DelIdiom(idiom);
    StoreBook(collectIdiom);
    Events().OnDelBookIdiom.Invoke();
    return std::nullopt;
}

// Sends the pending additions and deletions in one request and merges the book that comes back.
// Both failure paths leave before the lists are emptied, so the changes go out again with the next
// sync.
engine::Task<void> PlayerData::SyncIdiomBook() {
    if (!Online()) co_return;
    Requets::GetIdiom r;
    r.uid = GetUidStr();
    r.add = Join(SyncLocal::Record());
    r.del = Join(SyncLocal::Del());
    auto call = Call(r);
    HttpContextPtr ctx = co_await call;
    const int code = CodeOf(ctx);
    if (code == ResponseCode::TIMEOUT) {
        engine::LogWarning("get idiom book network error");
        co_return;
    }
    if (code != ResponseCode::OK) {
        engine::LogWarning("get idiom book failed");
        co_return;
    }
    // Changes made while the reply was on its way went with nothing; they are emptied too.
    SyncLocal::ClearBookChanges();
    const Json& reply = ctx->response;
    if (!reply.contains("data") || !reply["data"].is_object()) co_return;
    const Json& data = reply["data"];
    if (!data.contains("book") || !data["book"].is_array()) co_return;
    // Only adds: words already in the set are ignored, and local words absent from the reply stay.
    for (const Json& e : data["book"])
        if (e.is_string()) collectIdiom.insert(e.get<std::string>());
}

engine::Task<void> PlayerData::ReportIdiom(std::string idiom) {
    // Stops here when SyncLocal does not accept the word, with neither a toast nor a request.
    if (!SyncLocal::AddReportIdioms(idiom)) co_return;
    auto& hooks = RuleHooks::Instance();
    // Comes before the online test, so the player is thanked offline too.
    if (hooks.showToast) hooks.showToast("感谢反馈！我们会对该词进行审查", 3000);
    if (!Online()) co_return;
    Requets::Report r;
    r.uid = GetUidStr();
    r.str = idiom;
    auto call = Call(r);
    LogOutcome(CodeOf(co_await call), "send report request succeed", "send report request network error",
               "send report request failed");
}

// Answers from the local set, without asking the server.
bool PlayerData::IdiomHaveReport(const std::string& word) const {
    return SyncLocal::ReportIdioms().contains(word);
}

} // namespace game
