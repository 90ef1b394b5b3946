#pragma once
// The red dots on buttons: a counter or a list of strings per kind, stored at every change (no
// flush) and announced through Changed. A dot is lit while Get of its kind is above 0.

#include "engine/Event.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class RedDotType {
    AddIdiom = 1,
    PlayerCanUpgrade = 2,
    GetStoryChip = 3,
    NewChallenge = 4,
    NewJudge = 5,
    PoemGame = 6,
    Shop = 7,
    VIP = 8,
};

// The store key of a kind: its enumerator's name.
std::string_view RedDotName(RedDotType kind);

class RedDotMgr {
public:
    static constexpr const char* RED_DOT_KEY = "redDot";
    static constexpr const char* RED_DOT_INFO_KEY = "redDotInof";

    // The store of this run (a runtime singleton), read from the two keys on first use.
    static RedDotMgr& Instance();
    RedDotMgr();

    std::map<std::string, int> redDots;
    std::map<std::string, std::vector<std::string>> redDotInfos;
    engine::Event<RedDotType> Changed{"RedDotMgr.Changed"};

    void Init() {}
    void Add(RedDotType kind, int num);
    void Use(RedDotType kind, int num) { Add(kind, -num); }
    void Set(RedDotType kind, int num);
    void Clear(RedDotType kind);
    void AddInfo(RedDotType kind, const std::string& value);
    // None removes the list.
    void SetInfo(RedDotType kind, std::optional<std::vector<std::string>> values);
    void UseInfo(RedDotType kind, const std::string& value);
    // The list's length when the kind has one, else its counter, else 0.
    int Get(RedDotType kind) const;

private:
    void StoreCounters(RedDotType kind);
    void StoreInfos(RedDotType kind);
};

} // namespace game
