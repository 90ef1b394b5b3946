#pragma once
// A map that remembers the order of its keys: a walk yields the values in that order. A new key
// goes to the end; Add moves an existing key to the end, writing by key keeps its place.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace game {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class KeyList {
public:
    // Looks each value up by the key at its place. It walks by index, so a list changed under a
    // walk gives wrong items (or std::out_of_range), never a dangling read.
    class Iterator {
    public:
        using value_type = V;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(const KeyList* owner) : owner_(owner) {}

        const V& operator*() const { return owner_->_dictionary.at(owner_->_list.at(index_)); }
        const V* operator->() const { return &**this; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        void operator++(int) { ++index_; }
        bool operator==(std::default_sentinel_t) const { return !owner_ || index_ >= owner_->_list.size(); }

    private:
        const KeyList* owner_ = nullptr;
        size_t index_ = 0;
    };

    KeyList() = default;
    explicit KeyList(int capacity) {
        _dictionary.reserve(static_cast<size_t>(capacity));
        _list.reserve(static_cast<size_t>(capacity));
    }

    int Count() const { return static_cast<int>(_list.size()); }
    // Throws std::out_of_range for a missing key.
    const V& operator[](const K& key) const { return _dictionary.at(key); }
    bool ContainsKey(const K& key) const { return _dictionary.find(key) != _dictionary.end(); }
    // On a miss `value` is reset to V{}.
    bool TryGetValue(const K& key, V& value) const {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end()) {
            value = V{};
            return false;
        }
        value = it->second;
        return true;
    }
    const V& GetValueAt(int index) const { return _dictionary.at(_list.at(static_cast<size_t>(index))); }
    // The first place holding an equal value, or -1.
    int IndexOf(const V& value) const {
        for (size_t i = 0; i < _list.size(); ++i)
            if (_dictionary.at(_list[i]) == value) return static_cast<int>(i);
        return -1;
    }

    // A new key goes to the end; an existing one keeps its place.
    void Set(const K& key, V value) {
        if (_dictionary.insert_or_assign(key, std::move(value)).second) _list.push_back(key);
    }
    // Puts the key at the end, wherever it was.
    void Add(const K& key, V value) {
        if (auto it = _dictionary.find(key); it != _dictionary.end()) {
            EraseKey(key);
            it->second = std::move(value);
        } else {
            _dictionary.emplace(key, std::move(value));
        }
        _list.push_back(key);
    }
    bool Remove(const K& key) {
        if (_dictionary.erase(key) == 0) return false;
        EraseKey(key);
        return true;
    }
    void RemoveAt(int index) {
        const K& key = _list.at(static_cast<size_t>(index));
        _dictionary.erase(key);
        _list.erase(_list.begin() + index);
    }
    void Clear() {
        _dictionary.clear();
        _list.clear();
    }
    // Orders the keys by their values.
    template <class Less>
    void Sort(Less less) {
        std::sort(_list.begin(), _list.end(),
                  [&](const K& a, const K& b) { return less(_dictionary.at(a), _dictionary.at(b)); });
    }

    // Values in key order.
    std::vector<V> ToList() const {
        std::vector<V> out;
        out.reserve(_list.size());
        for (const K& key : _list)
            out.push_back(_dictionary.at(key));
        return out;
    }
    // Keys in the map's own order, not the kept one.
    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(_dictionary.size());
        for (auto& [key, value] : _dictionary)
            out.push_back(key);
        return out;
    }

    Iterator begin() const { return Iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    void EraseKey(const K& key) {
        auto it = std::find_if(_list.begin(), _list.end(), [&](const K& k) { return KeyEqual{}(k, key); });
        if (it != _list.end()) _list.erase(it);
    }

    std::unordered_map<K, V, Hash, KeyEqual> _dictionary;
    std::vector<K> _list; // the keys in their kept order
};

} // namespace game
