#pragma once
// Helpers for maps of lists and maps of counters; they work on std::map and std::unordered_map.

#include <type_traits>
#include <utility>

namespace game::DictionaryEx {

// Appends to the key's list, creating the list when the key is absent; returns the stored list.
template <class Map>
typename Map::mapped_type& AddList(Map& map, const typename Map::key_type& key,
                                   typename Map::mapped_type::value_type value) {
    auto& list = map.try_emplace(key).first->second;
    list.push_back(std::move(value));
    return list;
}

// Adds `incr` to the key's number (an absent key counts as 0), stores it and returns it. Wraps
// on overflow.
template <class Map>
requires std::is_same_v<typename Map::mapped_type, int>
int Incr(Map& map, const typename Map::key_type& key, int incr) {
    int& number = map.try_emplace(key, 0).first->second;
    number = static_cast<int>(static_cast<unsigned>(number) + static_cast<unsigned>(incr));
    return number;
}

} // namespace game::DictionaryEx
