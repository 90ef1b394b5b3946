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

engine::Task<RankFetch> RankBoard::Fetch(RankTab tab, double now) {
    if (CacheOf(tab).items) co_return RankFetch::Cached;
    CacheOf(tab).nextGetTime = now + kMaxAge;
    auto ctx = HttpClient::Instance().Send(tab.path, engine::FormFields{{"uid", PlayerData::Instance().GetUidStr()}},
                                           HttpMethod::GET);
    if (!ctx) co_return RankFetch::NetworkError;
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    const std::string what = std::string("get ") + tab.logName + " rank request ";
    if (ctx->code == ResponseCode::TIMEOUT) {
        engine::LogWarning(what + "network error");
        co_return RankFetch::NetworkError;
    }
    if (ctx->code != ResponseCode::OK) {
        engine::LogWarning(what + "failed");
        co_return RankFetch::Failed;
    }
    engine::LogInfo(what + "succeed");
    auto data = ctx->response.find("data");
    std::optional<RankList> list = data == ctx->response.end() ? std::nullopt : ReadRanks(*data);
    if (!list) co_return RankFetch::NoRanks;
    CacheOf(tab).items = std::move(list);
    co_return RankFetch::Fetched;
}

} // namespace game
