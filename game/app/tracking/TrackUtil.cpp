#include "game/app/tracking/TrackUtil.h"

#include "game/data/player/RuleHooks.h"

#include "host/EventAnalytics.h"
#include "host/GameAnalytics.h"
#include "host/JsonLinesSink.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <map>

namespace game {

bool TrackUtil::IsKnownEvent(std::string_view name) {
    return std::find(kEventNames.begin(), kEventNames.end(), name) != kEventNames.end();
}

std::string TrackUtil::TextOf(const Json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    return value.dump();
}

void TrackUtil::Track(const std::string& eventName, const Json& properties) {
    if (!IsKnownEvent(eventName)) engine::LogWarning("analytics: " + eventName + " is not one of the game's events");
    EventSdk().Track(eventName, properties);
    std::map<std::string, std::string> texts;
    if (properties.is_object())
        for (auto& [key, value] : properties.items())
            texts[key] = TextOf(value);
    GameSdk().Event(eventName, texts);
}

host::EventAnalytics& TrackUtil::EventSdk() {
    return engine::Runtime::Current().Singleton<host::EventAnalytics>();
}

host::GameAnalytics& TrackUtil::GameSdk() {
    return engine::Runtime::Current().Singleton<host::GameAnalytics>();
}

void TrackUtil::UseFileSinks(const std::filesystem::path& dataDir) {
    EventSdk().SetSink(std::make_shared<host::JsonLinesSink>(dataDir / "analytics-events.jsonl"));
    GameSdk().SetSink(std::make_shared<host::JsonLinesSink>(dataDir / "analytics-game.jsonl"));
}

void TrackUtil::InstallHooks() {
    auto& hooks = RuleHooks::Instance();
    hooks.trackEvent.Install([](const std::string& name, const Json& properties) { Track(name, properties); });
    hooks.setUserProperties.Install([](const Json& properties) { EventSdk().UserSet(properties); });
}

} // namespace game
