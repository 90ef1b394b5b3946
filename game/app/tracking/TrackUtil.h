#pragma once
// Every analytics event of the game goes through Track, which sends it to both back-ends: the
// event analytics one with the typed values, the game analytics one with their text forms.

#include "game/core/JsonRecord.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace host {
class EventAnalytics;
class GameAnalytics;
} // namespace host

namespace game {

class TrackUtil {
public:
    // The names of every event the game raises, spelled as the analytics back-ends expect them.
    static constexpr std::array<std::string_view, 22> kEventNames = {
        "login", "unlock_lvl", "pass_round", "replay", "guide", "click", "vip_help", "marry",
        "challenge", "judge", "user_question", "purchase", "jumpFromAppStore", "restore_purchase",
        "load_ad", "vedio_ad", "full_video", "full_reward_take", "box", "boxpanel", "hot_update",
        "notice_update"};
    static bool IsKnownEvent(std::string_view name);

    // `properties` is an object of whole numbers, booleans and texts.
    static void Track(const std::string& eventName, const Json& properties);
    // The game analytics form of a value: whole numbers in decimal, booleans True and False.
    static std::string TextOf(const Json& value);

    // The two back-ends of this run.
    static host::EventAnalytics& EventSdk();
    static host::GameAnalytics& GameSdk();
    // Both write JSON lines into the data folder: analytics-events.jsonl, analytics-game.jsonl.
    static void UseFileSinks(const std::filesystem::path& dataDir);
    // The player rules report their events through here.
    static void InstallHooks();
};

} // namespace game
