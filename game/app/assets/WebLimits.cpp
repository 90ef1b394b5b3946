#include "game/app/assets/WebLimits.h"

#include "engine/net/WebRequest.h"
#include "game/core/TimeUtil.h"

namespace game {

void RequestWatch::Start(const WebLimits& limits) {
    limits_ = limits;
    started_ = TimeUtil::UnixNow();
    deadline_ = started_ + limits.firstSeconds;
    lastBytes_ = 0;
}

std::string RequestWatch::Expired(const engine::WebRequest& request) {
    const double now = TimeUtil::UnixNow();
    if (uint64_t got = request.downloadedBytes(); got > lastBytes_) {
        lastBytes_ = got;
        deadline_ = now + limits_.progressSeconds;
    }
    if (now >= started_ + limits_.totalSeconds) return "timed out: " + request.url() + " took too long";
    if (now >= deadline_)
        return lastBytes_ == 0 ? "timed out: " + request.url() + " sent nothing"
                               : "timed out: " + request.url() + " stopped sending";
    return {};
}

} // namespace game
