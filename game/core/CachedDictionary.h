#pragma once
// A map that hands out array snapshots of its pairs and of its values, rebuilt only after a
// change, so that it can be walked while it changes and repeated walks allocate nothing.

#include "game/core/CachedList.h"

#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class CachedDictionary {
public:
    using Pair = std::pair<K, V>;
    using Snapshot = std::shared_ptr<const std::vector<Pair>>;
    using ValueSnapshot = std::shared_ptr<const std::vector<V>>;

    CachedDictionary() = default;
    explicit CachedDictionary(int capacity) { dic.reserve(static_cast<size_t>(capacity)); }

    int Count() const { return static_cast<int>(dic.size()); }
    // Throws std::out_of_range for a missing key.
    const V& operator[](const K& key) const { return dic.at(key); }
    bool ContainsKey(const K& key) const { return dic.find(key) != dic.end(); }
    bool ContainsValue(const V& value) const {
        for (auto& [k, v] : dic)
            if (v == value) return true;
        return false;
    }
    // On a miss `value` is reset to V{}.
    bool TryGetValue(const K& key, V& value) const {
        auto it = dic.find(key);
        if (it == dic.end()) {
            value = V{};
            return false;
        }
        value = it->second;
        return true;
    }

    void Set(const K& key, V value) {
        dic.insert_or_assign(key, std::move(value));
        Changed();
    }
    // Throws std::invalid_argument when the key is already there.
    void Add(const K& key, V value) {
        if (!dic.try_emplace(key, std::move(value)).second)
            throw std::invalid_argument("CachedDictionary::Add: key already present");
        Changed();
    }
    bool Remove(const K& key) {
        if (dic.erase(key) == 0) return false;
        Changed();
        return true;
    }
    void Clear() {
        dic.clear();
        Changed();
    }

    // Pairs in the map's own order; the same array until the next change.
    Snapshot ToArray() const {
        if (!cache) cache = std::make_shared<const std::vector<Pair>>(dic.begin(), dic.end());
        return cache;
    }
    // Values in the same order as ToArray.
    ValueSnapshot Values() const {
        if (!valueCache) {
            auto values = std::make_shared<std::vector<V>>();
            values->reserve(dic.size());
            for (auto& [k, v] : dic)
                values->push_back(v);
            valueCache = std::move(values);
        }
        return valueCache;
    }

    SnapshotIterator<Pair> begin() const { return SnapshotIterator<Pair>(ToArray()); }
    std::default_sentinel_t end() const { return {}; }

private:
    void Changed() {
        cache.reset();
        valueCache.reset();
    }

    std::unordered_map<K, V, Hash, KeyEqual> dic;
    mutable Snapshot cache;
    mutable ValueSnapshot valueCache;
};

} // namespace game
