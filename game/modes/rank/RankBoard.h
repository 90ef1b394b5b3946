#pragma once
// The shared core of the server leaderboards: each tab of a board is one server list, cached
// for the whole run and asked again only once it is 60 s old or the player's level changed.
// The windows only draw what this holds; the own row is a copy named "我", so the list keeps
// the server's names however often it is redrawn.

#include "engine/Task.h"
#include "engine/net/WebRequest.h"
#include "game/modes/rank/RankItemInfo.h"

#include <map>
#include <optional>
#include <string>

namespace game {

// How a board's rows read their entry: flowers and level, the day's best combo, flowers alone,
// flowers and the time a solver took.
enum class RankRowKind { World = 0, Combo = 1, Flower = 2, Daily = 3 };

// One tab: its endpoint and the words of its log lines ("world" in "get world rank request ...").
struct RankTab {
    const char* path = "";
    const char* logName = "";
    RankRowKind kind = RankRowKind::World;
    // What the request sends besides the player's uid; none for the uid alone.
    engine::FormFields (*moreFields)() = nullptr;
};

// How the last fetch of a tab ended, for the message a window shows instead of rows.
enum class RankFetch { Cached, Fetched, NoRanks, NetworkError, Failed };

// A list asked of the server, and how the asking ended (the list only when Fetched).
struct RankReply {
    RankFetch result = RankFetch::Failed;
    std::optional<RankList> items;
};

class RankBoard {
public:
    static constexpr double kMaxAge = 60;
    static constexpr const char* kMe = "我";

    // The caches of this run (a runtime singleton, so a new runtime starts empty).
    static RankBoard& Instance();

    struct Cache {
        std::optional<RankList> items; // none: not loaded
        double nextGetTime = 0;        // seconds of real time since start
    };

    // On opening a board: drops every tab's list whose age limit has passed.
    void DropStale(double now);
    // Loads a tab: the cached list when there is one, else asks the server. A reply without
    // "ranks" or a failure keeps the cache as it was.
    engine::Task<RankFetch> Fetch(RankTab tab, double now);
    // The cached list of a tab; none when not loaded.
    const std::optional<RankList>& Items(const RankTab& tab) const;
    // The player's entry of the tab's list as the pinned row shows it; none when absent.
    std::optional<RankItemInfo> Me(const RankTab& tab, int64_t uid) const;
    // Every list is asked again at its next opening.
    void MakeNextTimeDirty();
    // This tab's list is asked again at its next opening.
    void MakeNextTimeDirty(const RankTab& tab);
    // Asks the server for a tab's list once, past every cache (a list a window keeps for itself).
    static engine::Task<RankReply> Ask(RankTab tab);

    Cache& CacheOf(const RankTab& tab) { return caches_[tab.path]; }

private:
    std::map<std::string, Cache> caches_;
};

} // namespace game
