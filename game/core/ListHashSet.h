#pragma once
// A list that refuses an item already in it. The check is a linear search: meant for short lists.

#include <algorithm>
#include <initializer_list>
#include <ranges>
#include <vector>

namespace game {

template <class T>
class ListHashSet {
public:
    int Count() const { return static_cast<int>(_list.size()); }
    const T& operator[](int index) const { return _list.at(static_cast<size_t>(index)); }
    // Replaces the item without the duplicate check.
    void Set(int index, T item) { _list.at(static_cast<size_t>(index)) = std::move(item); }

    // False, and nothing added, when an equal item is already there.
    bool Add(T item) {
        if (std::find(_list.begin(), _list.end(), item) != _list.end()) return false;
        _list.push_back(std::move(item));
        return true;
    }
    template <std::ranges::input_range R>
    void AddRange(R&& items) {
        for (auto&& item : items)
            Add(item);
    }
    void AddRange(std::initializer_list<T> items) {
        for (auto& item : items)
            Add(item);
    }

    bool Remove(const T& item) {
        auto it = std::find(_list.begin(), _list.end(), item);
        if (it == _list.end()) return false;
        _list.erase(it);
        return true;
    }
    void RemoveAt(int index) {
        static_cast<void>(_list.at(static_cast<size_t>(index))); // range check
        _list.erase(_list.begin() + index);
    }
    void Clear() { _list.clear(); }

    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

private:
    std::vector<T> _list;
};

} // namespace game
