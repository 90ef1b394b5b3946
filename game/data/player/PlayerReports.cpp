// The server reports of the player rules. Each runs on its own, nobody waits for it; the
// reply is logged and at most adjusts one field.

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "game/core/GameDefines.h"
#include "game/data/net/Requets.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerCalls.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/data/player/SyncLocal.h"

#include <optional>
#include <string_view>

namespace game {

namespace {

using playercalls::Call;
using playercalls::CodeOf;
using playercalls::LogOutcome;
using playercalls::Online;

// A record report that did not arrive: the full record goes with the push at the next login.
void KeepForPush(int code) {
    // Anything but OK counts here, a refusal by the server as much as a timeout.
    if (code != ResponseCode::OK) SyncLocal::SetDataChanged(true);
}

} // namespace

// Sends the level it was given, not the `level` member, so the report stays right if the record
// moves on. The flag is not sent.
engine::Task<void> PlayerData::SendUnlockLevel(int lvl, bool /*unlock*/) {
    if (!Online()) co_return;
    Requets::UnlockLevel r;
    r.uid = GetUidStr();
    r.lvl = lvl;
    // `r` and `call` are locals of the coroutine, so they stay alive in its frame until the reply
    // is in.
    auto call = Call(r);
    KeepForPush(CodeOf(co_await call));
}

engine::Task<void> PlayerData::SendPassLevel() {
    if (!Online()) co_return;
    Requets::PassLevel r;
    r.uid = GetUidStr();
    // Both values are copied into the request ahead of the wait, because PassRound raises `level`
    // and the next UnlockLvl zeroes the combo. A player who finishes 12 is reported with 12
    // although the record soon says 13.
    r.lvl = level;
    r.combo = curLevelMaxCombo;
    auto call = Call(r);
    int code = CodeOf(co_await call);
    LogOutcome(code, "send pass round request succeed", "send pass round request timeout",
               "send pass round request failed");
    KeepForPush(code);
}

// Carries no rank, only who was upgraded; UpgradeRoleLvl has already raised `roleLvl` by the time
// this runs, and a failure does not take it back.
engine::Task<void> PlayerData::SendUpdateRole() {
    if (!Online()) co_return;
    Requets::UpdateRole r;
    r.uid = InitMark::Instance().userId;
    auto call = Call(r);
    int code = CodeOf(co_await call);
    LogOutcome(code, "send upgrade role request succeed", "send upgrade role request network error",
               "send upgrade role request failed");
    KeepForPush(code);
}

engine::Task<void> PlayerData::SendUpdateHouse() {
    if (!Online()) co_return;
    Requets::UpdateHouse r;
    r.uid = InitMark::Instance().userId;
    auto call = Call(r);
    int code = CodeOf(co_await call);
    LogOutcome(code, "send upgrade house request succeed", "send upgrade house request network error",
               "send upgrade house request failed");
    KeepForPush(code);
}

// Reports the marriage and takes the next prize from the reply. Until that arrives `nextWife`
// still holds the code just paid out, and a failed call leaves it so.
engine::Task<void> PlayerData::SendMarryWife() {
    // MarryWife starts it only while online.
    Requets::MarryWife r;
    r.uid = InitMark::Instance().userId;
    auto call = Call(r);
    HttpContextPtr ctx = co_await call;
    int code = CodeOf(ctx);
    LogOutcome(code, "send marry wife request succeed", "send marry wife request network error",
               "send marry wife request failed");
    KeepForPush(code);
    if (code != ResponseCode::OK) co_return;
    const Json& reply = ctx->response;
    if (!reply.contains("data") || !reply["data"].is_object()) co_return;
    const Json& data = reply["data"];
    // Empty when the member is missing or cannot be read as an int, so a malformed reply falls
    // through the test below without touching the record.
    auto number = [&](const char* name) {
        auto it = data.find(name);
        return it == data.end() ? std::nullopt : engine::JsonNumber<int>(*it);
    };
    auto success = number("success"), cnt = number("cnt");
    // An empty `success` does not equal 0, so both members must be present. With success 0 and cnt
    // -105, `nextWife` becomes -105, which the next MarryWife pays out as 5 energy.
    if (success == 0 && cnt) {
        nextWife = *cnt;
        // Needed on the good path as well: KeepForPush marked nothing for OK, yet `nextWife` has
        // just changed.
        SyncLocal::SetDataChanged(true);
    }
}

engine::Task<bool> PlayerData::CheckHasGift(bool force, engine::Vector3 pos) {
    if (!hasGift && !force) co_return false;
    Requets::GetGift r;
    r.uid = GetUidStr();
    auto call = Call(r);
    HttpContextPtr ctx = co_await call;
    if (CodeOf(ctx) != ResponseCode::OK) co_return false;
    // Cleared once the server has answered OK, before the gifts are read, so an empty list does
    // not cause a request on each later check. A failed call returns above and leaves the flag set
    // for another try.
    hasGift = false;
    std::vector<ItemReceiveData> items;
    const Json& reply = ctx->response;
    if (reply.contains("data") && reply["data"].is_object() && reply["data"].contains("gifts") &&
        reply["data"]["gifts"].is_array()) {
        for (const Json& g : reply["data"]["gifts"]) {
            // Gives -1 for a member that is missing or unreadable; the tests on `type` and `gid`
            // below rely on that mark.
            auto num = [&](const char* name) {
                auto it = g.find(name); // the end for anything but an object
                return it == g.end() ? -1 : engine::JsonNumber<int>(*it).value_or(-1);
            };
            int type = num("gtype"), gid = num("gid"), count = num("count");
            if (type < 0) continue; // a gift of no known kind shows nothing
            ItemReceiveData item;
            // One number describes the item: the id where there is one, otherwise the amount. A
            // gift with gid 7 and count 1 passes 7; one without a gid and with count 20 passes 20.
            item.node = ItemNode::ParseOneItem(static_cast<ItemType>(type), gid >= 0 ? gid : count);
            items.push_back(std::move(item));
        }
    }
    if (items.empty()) co_return false;
    auto& hooks = RuleHooks::Instance();
    if (!hooks.showRewards) {
        engine::LogWarning("CheckHasGift: no reward popup to show " + std::to_string(items.size()) +
                           " gifts");
        co_return false;
    }
    auto queued = hooks.showRewards(std::move(items), pos);
    // True is answered only after the popup's task has finished, so the caller is held up for as
    // long as that takes.
    co_await queued;
    co_return true;
}

// Takes the idiom by value because the caller's string may be gone before the reply comes.
engine::Task<void> PlayerData::SendRecordIdiom(std::string idiom) {
    if (!Online()) co_return;
    Requets::RecordIdiom r;
    r.uid = GetUidStr();
    r.str = idiom;
    auto call = Call(r);
    int code = CodeOf(co_await call);
    LogOutcome(code, "send record idiom request succeed", "send record idiom request network error",
               "send record idiom request failed");
    // Only a timeout puts the word on the pending list that SyncIdiomBook sends as `add`. A
    // refusal by the server is logged and not repeated.
    if (code == ResponseCode::TIMEOUT) SyncLocal::RecordIdiom(idiom);
}

engine::Task<void> PlayerData::SendDelIdiom(std::string idiom) {
    if (!Online()) co_return;
    Requets::DelIdiom r;
    r.uid = InitMark::Instance().userId;
    r.str = idiom;
    auto call = Call(r);
    int code = CodeOf(co_await call);
    LogOutcome(code, "send del idiom request succeed", "send del idiom request network error",
               "send del idiom request failed");
    // As with recording, only a timeout is kept for later; the word then goes out in the `del`
    // list of SyncIdiomBook.
    if (code == ResponseCode::TIMEOUT) SyncLocal::DelIdiom(idiom);
}

engine::Task<void> PlayerData::SendUseTip() {
    if (!Online()) co_return;
    Requets::UseTip r;
    r.uid = GetUidStr();
    auto call = Call(r);
    int code = CodeOf(co_await call);
    LogOutcome(code, "send use tip request succeed", "send use tip request network error",
               "send use tip request failed");
    // Zeroes the count only on OK; with any other code it stays as it was and the record is marked
    // for the push.
    if (code == ResponseCode::OK)
        usedServerTipCnt = 0;
    else
        KeepForPush(code);
}

// The request names the way the energy was earned and carries no amount.
engine::Task<void> PlayerData::SendGetEnergy() {
    if (!Online()) co_return;
    Requets::GetEnergy r;
    r.uid = InitMark::Instance().userId;
    // Through a view: GCC 12 misreads a C string assigned to an optional text here (-Wrestrict).
    r.method.emplace(std::string_view(GameDefines::ServerDefines::AdvertisementFreeEnergy));
    auto call = Call(r);
    int code = CodeOf(co_await call);
    LogOutcome(code, "send get energy request succeed", "send get energy request network error",
               "send get energy request failed");
    KeepForPush(code);
}

} // namespace game
