#include "host/EventAnalytics.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace host {

namespace {
int64_t NowMs() {
    return engine::Runtime::Exists() ? engine::Runtime::Current().wallClock().NowUnixMs() : 0;
}
} // namespace

EventAnalytics::Properties EventAnalytics::Typed(const Properties& properties, const std::string& where) const {
    Properties out = Properties::object();
    if (!properties.is_object()) {
        if (!properties.is_null()) engine::LogWarning("analytics: properties of " + where + " are not an object");
        return out;
    }
    for (auto& [key, value] : properties.items()) {
        if (value.is_number_integer() || value.is_boolean() || value.is_string())
            out[key] = value;
        else
            engine::LogWarning("analytics: property " + key + " of " + where + " is not a number, flag or text");
    }
    return out;
}

void EventAnalytics::Write(nlohmann::ordered_json record) {
    if (sink_) sink_->Write(record);
}

void EventAnalytics::Track(const std::string& event, const Properties& properties) {
    Properties all = super_;
    const Properties typed = Typed(properties, event);
    for (auto& [key, value] : typed.items())
        all[key] = value;
    Write({{"time", NowMs()}, {"type", "track"}, {"event", event}, {"distinct_id", DistinctId()},
           {"properties", std::move(all)}});
}

void EventAnalytics::SetSuperProperties(const Properties& properties) {
    const Properties typed = Typed(properties, "super properties");
    for (auto& [key, value] : typed.items())
        super_[key] = value;
}

void EventAnalytics::UserSet(const Properties& properties) {
    Write({{"time", NowMs()}, {"type", "user_set"}, {"distinct_id", DistinctId()},
           {"properties", Typed(properties, "user properties")}});
}

void EventAnalytics::UserSetOnce(const Properties& properties) {
    Write({{"time", NowMs()}, {"type", "user_set_once"}, {"distinct_id", DistinctId()},
           {"properties", Typed(properties, "user properties")}});
}

void EventAnalytics::Login(const std::string& loginId) {
    loginId_ = loginId;
    Write({{"time", NowMs()}, {"type", "login"}, {"distinct_id", DistinctId()}});
}

} // namespace host
