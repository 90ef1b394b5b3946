#include "game/modes/rank/RankBoard.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/PlayerData.h"

namespace game {

namespace {

const std::optional<RankList> kNone;

} // namespace

RankBoard& RankBoard::Instance() {
    return engine::Runtime::Current().Singleton<RankBoard>();
}

void RankBoard::DropStale(double now) {
    for (auto& [path, cache] : caches_)
        if (now > cache.nextGetTime) cache.items.reset();
}

void RankBoard::MakeNextTimeDirty() {
    for (auto& [path, cache] : caches_) cache.nextGetTime = 0;
}

const std::optional<RankList>& RankBoard::Items(const RankTab& tab) const {
    auto it = caches_.find(tab.path);
    return it == caches_.end() ? kNone : it->second.items;
}

std::optional<RankItemInfo> RankBoard::Me(const RankTab& tab, int64_t uid) const {
    const auto& items = Items(tab);
    if (!items) return std::nullopt;
    for (const RankItemInfo& info : *items) {
        if (info.uid != uid) continue;
        RankItemInfo me = info;
        me.name = kMe;
        return me;
    }
    return std::nullopt;
}

void RankBoard::MakeNextTimeDirty(const RankTab& tab) {
    CacheOf(tab).nextGetTime = 0;
}

engine::Task<RankReply> RankBoard::Ask(RankTab tab) {
    engine::FormFields form{{"uid", PlayerData::Instance().GetUidStr()}};
    if (tab.moreFields)
        for (auto& field : tab.moreFields()) form.push_back(std::move(field));
    auto ctx = HttpClient::Instance().Send(tab.path, std::move(form), HttpMethod::GET);
    if (!ctx) co_return RankReply{RankFetch::NetworkError, std::nullopt};
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    const std::string what = std::string("get ") + tab.logName + " rank request ";
    if (ctx->code == ResponseCode::TIMEOUT) {
        engine::LogWarning(what + "network error");
        co_return RankReply{RankFetch::NetworkError, std::nullopt};
    }
    if (ctx->code != ResponseCode::OK) {
        engine::LogWarning(what + "failed");
        co_return RankReply{RankFetch::Failed, std::nullopt};
    }
    engine::LogInfo(what + "succeed");
    auto data = ctx->response.find("data");
    std::optional<RankList> list = data == ctx->response.end() ? std::nullopt : ReadRanks(*data);
    if (!list) co_return RankReply{RankFetch::NoRanks, std::nullopt};
    co_return RankReply{RankFetch::Fetched, std::move(list)};
}

engine::Task<RankFetch> RankBoard::Fetch(RankTab tab, double now) {
    if (CacheOf(tab).items) co_return RankFetch::Cached;
    CacheOf(tab).nextGetTime = now + kMaxAge;
    auto ask = Ask(tab);
    RankReply reply = co_await ask;
    // A reply without a list keeps the cache as it was.
    if (reply.items) CacheOf(tab).items = std::move(reply.items);
    co_return reply.result;
}

} // namespace game
