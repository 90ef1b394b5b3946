#include "game/poem/PoemC2S.h"

#include "engine/Log.h"
#include "game/data/net/Requets.h"
#include "game/data/player/PlayerData.h"
#include "game/poem/PoemAutoGenerator.h"
#include "game/poem/PoemData.h"

namespace game {

namespace {

std::string ErrorOf(const HttpContext& ctx) {
    return ctx.error.empty() ? std::string(C2S::kNoReply) : ctx.error;
}

} // namespace

engine::Task<std::string> C2S::ReqStart() {
    Requets::PoemStart request;
    request.uid = PlayerData::Instance().GetUidStr();
    auto ctx = request.Send();
    if (!ctx) co_return std::string(kNoReply);
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    if (ctx->code != ResponseCode::OK) co_return ErrorOf(*ctx);
    const Json& r = ctx->response;
    const Json data = r.is_object() && r.contains("data") ? r["data"] : Json::object();
    PoemAutoGenerator::Instance().SyncBank(data);
    engine::LogInfo("poem start " + data.dump());
    co_return std::string();
}

engine::Task<std::string> C2S::ReqScore() {
    Requets::PoemFinish request;
    request.uid = PlayerData::Instance().GetUidStr();
    // No play time is measured: the server takes the score in both fields.
    request.score = PoemData::Instance().score();
    request.duration = request.score;
    auto ctx = request.Send();
    if (!ctx) co_return std::string(kNoReply);
    auto reply = ctx->WaitForResponseAsync();
    co_await reply;
    if (ctx->code != ResponseCode::OK) co_return ErrorOf(*ctx);
    co_return std::string();
}

} // namespace game
