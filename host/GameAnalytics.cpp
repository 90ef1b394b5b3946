#include "host/GameAnalytics.h"

#include "engine/Runtime.h"

namespace host {

namespace {
int64_t NowMs() {
    return engine::Runtime::Exists() ? engine::Runtime::Current().wallClock().NowUnixMs() : 0;
}
} // namespace

void GameAnalytics::Start(const std::string& appKey, const std::string& channel) {
    started_ = !appKey.empty();
    channel_ = channel;
    if (sink_) sink_->Write({{"time", NowMs()}, {"type", "start"}, {"channel", channel}, {"keyed", started_}});
}

void GameAnalytics::Event(const std::string& event, const std::map<std::string, std::string>& properties) {
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    for (auto& [key, value] : properties)
        props[key] = value;
    if (sink_)
        sink_->Write({{"time", NowMs()}, {"type", "event"}, {"event", event}, {"channel", channel_},
                      {"properties", std::move(props)}});
}

} // namespace host
