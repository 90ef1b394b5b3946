#pragma once
// What the player rules and their server reports share: whether the player is online, one
// server call awaited, its code and the log line of its outcome.

#include "engine/Log.h"
#include "engine/Task.h"
#include "game/data/net/HttpContext.h"
#include "game/data/player/InitMark.h"

#include <string_view>

namespace game::playercalls {

inline bool Online() {
    return InitMark::Instance().hasNetwork;
}

// Sends the record and waits for its reply; none when the client is stopped.
template <class R>
engine::Task<HttpContextPtr> Call(const R& record) {
    HttpContextPtr ctx = record.Send();
    if (!ctx) co_return nullptr;
    auto wait = ctx->WaitForResponseAsync();
    co_await wait;
    co_return ctx;
}

// The call's code: 0 success, -1 network failure (also a stopped client), else a server error.
inline int CodeOf(const HttpContextPtr& ctx) {
    return ctx ? ctx->code : ResponseCode::TIMEOUT;
}

inline void LogOutcome(int code, std::string_view ok, std::string_view network, std::string_view failed) {
    if (code == ResponseCode::OK)
        engine::LogInfo(ok);
    else if (code == ResponseCode::TIMEOUT)
        engine::LogWarning(network);
    else
        engine::LogWarning(failed);
}

} // namespace game::playercalls
