/*
 * Keeps two maps, counters and string lists, both keyed by the name of the kind, and mirrors each
 * to the preference store as one JSON object. The constructor reads both; from then on memory
 * leads, and a change rewrites the whole object of its map before Changed is raised with the kind.
 * Get combines the two maps, a list taking precedence over a counter. Code that edits the public
 * maps directly bypasses both the store and the event.
 */
#include "game/data/player/RedDotMgr.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/core/JsonRecord.h"
#include "game/data/player/SavedText.h"

#include <algorithm>

namespace game {

using engine::PlayerPrefs;

std::string_view RedDotName(RedDotType kind) {
    // These texts are the member names in the saved JSON, so changing one orphans the counters and
    // lists already stored under it. There is no default label, which lets a compiler warn about
    // an enumerator without a case.
    switch (kind) {
    case RedDotType::AddIdiom:
        return "AddIdiom";
    case RedDotType::PlayerCanUpgrade:
        return "PlayerCanUpgrade";
    case RedDotType::GetStoryChip:
        return "GetStoryChip";
    case RedDotType::NewChallenge:
        return "NewChallenge";
    case RedDotType::NewJudge:
        return "NewJudge";
    case RedDotType::PoemGame:
        return "PoemGame";
    case RedDotType::Shop:
        return "Shop";
    case RedDotType::VIP:
        return "VIP";
    }
    return "Unknown";
}

RedDotMgr& RedDotMgr::Instance() {
    return engine::Runtime::Current().Singleton<RedDotMgr>();
}

namespace {

// A text that cannot be read is kept aside under another key and its map starts empty.
template <class Map, class Read>
void LoadMap(const char* key, Map& map, Read read) {
    map.clear();
    auto j = SavedText::Read(key, "{}");
    // A text that does not parse was already set aside inside Read, so the map just stays empty
    // here.
    if (!j) return;
    // The raw text is fetched again because Read gives back only the parsed value, and the copy
    // set aside must hold the original characters.
    std::string text = PlayerPrefs::GetString(key, "{}");
    if (!j->is_object()) {
        SavedText::SetAsideDamaged(key, text, std::string("expected an object, found ") + j->type_name());
        return;
    }
    // Members are gathered in a separate map and moved over at the end, so one bad member leaves
    // the map empty instead of half filled. Names that match no kind are kept and written back
    // with the next store.
    Map loaded;
    for (auto& [name, value] : j->items()) {
        auto v = read(value);
        if (!v) {
            SavedText::SetAsideDamaged(key, text, "member \"" + name + "\" has the wrong type");
            return;
        }
        loaded[name] = std::move(*v);
    }
    map = std::move(loaded);
}

} // namespace

RedDotMgr::RedDotMgr() {
    LoadMap(RED_DOT_KEY, redDots, [](const Json& v) { return engine::JsonNumber<int>(v); });
    LoadMap(RED_DOT_INFO_KEY, redDotInfos, [](const Json& v) -> std::optional<std::vector<std::string>> {
        std::vector<std::string> list;
        if (!v.is_array()) return std::nullopt;
        for (auto& item : v) {
            if (!item.is_string()) return std::nullopt;
            list.push_back(item.get<std::string>());
        }
        return list;
    });
}

void RedDotMgr::Add(RedDotType kind, int num) {
    const std::string name(RedDotName(kind));
    auto it = redDots.find(name);
    // The sum is taken in 64 bits, so adding to a counter near the int limit cannot overflow
    // before it is cut to INT32_MAX. A counter of 2 with num -5 gives -3 and is erased, so Add
    // never leaves a counter below 1.
    const long long next = static_cast<long long>(it == redDots.end() ? 0 : it->second) + num;
    if (next <= 0)
        redDots.erase(name);
    else
        redDots[name] = static_cast<int>(std::min<long long>(next, INT32_MAX));
    StoreCounters(kind);
}

void RedDotMgr::Set(RedDotType kind, int num) {
    const std::string name(RedDotName(kind));
    if (num == 0)
        redDots.erase(name);
    else
        redDots[name] = num;
    StoreCounters(kind);
}

void RedDotMgr::Clear(RedDotType kind) {
    redDots.erase(std::string(RedDotName(kind)));
    StoreCounters(kind);
}

void RedDotMgr::AddInfo(RedDotType kind, const std::string& value) {
    redDotInfos[std::string(RedDotName(kind))].push_back(value);
    StoreInfos(kind);
}

void RedDotMgr::SetInfo(RedDotType kind, std::optional<std::vector<std::string>> values) {
    const std::string name(RedDotName(kind));
    if (values)
        redDotInfos[name] = std::move(*values);
    else
        redDotInfos.erase(name);
    StoreInfos(kind);
}

void RedDotMgr::UseInfo(RedDotType kind, const std::string& value) {
    auto it = redDotInfos.find(std::string(RedDotName(kind)));
    if (it == redDotInfos.end()) return;
    auto& list = it->second;
    // Removes the first match only; a value that was added twice needs two calls. When nothing
    // matches, nothing is stored or announced.
    auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) return;
    list.erase(found);
    // An emptied list is dropped so that Get falls back to the counter: with a counter of 3, using
    // up the last string makes Get return 3, where an empty list would give 0.
    if (list.empty()) redDotInfos.erase(it);
    StoreInfos(kind);
}

int RedDotMgr::Get(RedDotType kind) const {
    const std::string name(RedDotName(kind));
    if (auto it = redDotInfos.find(name); it != redDotInfos.end()) return static_cast<int>(it->second.size());
    if (auto it = redDots.find(name); it != redDots.end()) return it->second;
    return 0;
}

void RedDotMgr::StoreCounters(RedDotType kind) {
    // Stored before the event, so a handler finds memory and store in agreement.
    PlayerPrefs::SetString(RED_DOT_KEY, Json(redDots).dump());
    Changed.Invoke(kind);
}

void RedDotMgr::StoreInfos(RedDotType kind) {
    PlayerPrefs::SetString(RED_DOT_INFO_KEY, Json(redDotInfos).dump());
    Changed.Invoke(kind);
}

} // namespace game
