/*
 * Records sit in a vector in insertion order, and a hash index maps each key to its position
 * there. Reading JSON parses each member name into a key and fills a fresh table through Set,
 * which replaces the target only when every record has been read. Writing walks the vector and
 * turns integer keys back into decimal names.
 */
#pragma once
// A packaged table keyed by id or name that keeps the file's order for walks and answers
// lookups by key. Read from a JSON object whose member names are the keys (decimal for
// integer keys) and whose values are the records.

#include "game/core/JsonRecord.h"

#include <charconv>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class K>
bool ParseTableKey(const std::string& text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
        // The whole text must be the number, so "12x", an empty name and a value too large for the
        // key type are refused.
        return ec == std::errc() && end == text.data() + text.size();
    }
}

template <class K, class V>
class Table {
public:
    // The pointer goes into the vector, so a Set that adds a key may leave it dangling; look the
    // record up again after adding.
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const K& key) const { return index_.count(key) != 0; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Writing an existing key keeps its place.
    void Set(K key, V value) {
        if (auto it = index_.find(key); it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        // The size before the append is the new record's position, and the key is copied here
        // before the next line moves it away.
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
    }
    // In file order.
    const std::vector<std::pair<K, V>>& entries() const { return entries_; }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_)
            keys.push_back(e.first);
        return keys;
    }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<std::pair<K, V>> entries_;
    std::unordered_map<K, size_t> index_;
};

template <class K, class V>
struct JsonValue<Table<K, V>> {
    static bool Read(const Json& j, Table<K, V>& table, std::string& e) {
        if (!j.is_object()) return json_detail::Mismatch(j, "an object", e);
        // Filling a local table leaves the caller's table as it was when a record fails.
        Table<K, V> read;
        for (auto it = j.begin(); it != j.end(); ++it) {
            K key{};
            if (!ParseTableKey(it.key(), key)) {
                e = "key \"" + it.key() + "\" is not a valid key";
                return false;
            }
            V value{};
            if (!JsonValue<V>::Read(it.value(), value, e)) {
                // The key is put in front of the inner error, so the message names the record at
                // fault.
                e = "\"" + it.key() + "\": " + e;
                return false;
            }
            // Names that parse to one integer, such as "7" and "07", share one entry: the later
            // record wins in the earlier one's place.
            read.Set(std::move(key), std::move(value));
        }
        table = std::move(read);
        return true;
    }
    static Json Write(const Table<K, V>& table) {
        Json out = Json::object();
        for (const auto& [key, value] : table) {
            if constexpr (std::is_same_v<K, std::string>)
                out[key] = JsonValue<V>::Write(value);
            else
                out[std::to_string(key)] = JsonValue<V>::Write(value);
        }
        return out;
    }
};

} // namespace game
