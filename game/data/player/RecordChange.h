/*
 * Wraps record data so that an edit made through the wrappers ends in
 * SyncLocal::SetDataChanged(true), which stores the flag and raises OnLocalDataChanged while its
 * gate is open. The edit comes first and the mark last, so a listener already reads the new
 * contents. Code that has to fill a record without marking it writes to the public value or goes
 * through Plain().
 */
#pragma once
// A value and a list that mark the player record as changed when they change.

#include "game/data/player/SyncLocal.h"

#include <algorithm>
#include <vector>

namespace game {

template <class T>
class RecordChangeField {
public:
    RecordChangeField() = default;
    explicit RecordChangeField(T v) : value(std::move(v)) {}

    const T& Value() const { return value; }
    void SetValue(T v) {
        // An equal value leaves early: writing 5 over 5 neither stores the flag nor raises the
        // event. T needs operator== for this.
        if (v == value) return;
        value = std::move(v);
        SyncLocal::SetDataChanged(true);
    }

    T value{};
};

// Its own operations mark the record changed; the plain list underneath marks nothing.
template <class T>
class RecordChangeList {
public:
    void Add(T item) {
        list_.push_back(std::move(item));
        Changed();
    }
    template <class R>
    void AddRange(const R& items) {
        list_.insert(list_.end(), std::begin(items), std::end(items));
        Changed();
    }
    void Insert(size_t index, T item) {
        // An index past the end is cut to the size: with 3 items, index 10 becomes 3 and the item
        // is appended.
        list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(std::min(index, list_.size())),
                     std::move(item));
        Changed();
    }
    template <class R>
    void InsertRange(size_t index, const R& items) {
        list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(std::min(index, list_.size())),
                     std::begin(items), std::end(items));
        Changed();
    }
    void RemoveAt(size_t index) {
        if (index < list_.size()) list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
        Changed();
    }
    void RemoveRange(size_t index, size_t count) {
        index = std::min(index, list_.size());
        // The index is cut first, so this subtraction cannot wrap below zero. With 5 items, index
        // 3 and count 10 remove 2; index 9 becomes 5 and removes none.
        count = std::min(count, list_.size() - index);
        auto first = list_.begin() + static_cast<std::ptrdiff_t>(index);
        list_.erase(first, first + static_cast<std::ptrdiff_t>(count));
        Changed();
    }
    bool Remove(const T& item) {
        auto it = std::find(list_.begin(), list_.end(), item);
        if (it == list_.end()) return false;
        list_.erase(it);
        Changed();
        return true;
    }
    template <class Pred>
    int RemoveAll(Pred pred) {
        auto before = list_.size();
        // remove_if moves the kept items forward and erase drops the tail, so the difference in
        // size is the number removed. Without a match the record stays unmarked.
        list_.erase(std::remove_if(list_.begin(), list_.end(), pred), list_.end());
        int removed = static_cast<int>(before - list_.size());
        if (removed > 0) Changed();
        return removed;
    }

    // Identity, not contents: two lists holding the same items are different lists.
    bool Equals(const RecordChangeList& other) const { return this == &other; }

    // The list without change marking.
    std::vector<T>& Plain() { return list_; }
    const std::vector<T>& Plain() const { return list_; }
    size_t size() const { return list_.size(); }
    // at() checks the range and throws std::out_of_range for a bad index.
    const T& operator[](size_t i) const { return list_.at(i); }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    static void Changed() { SyncLocal::SetDataChanged(true); }
    std::vector<T> list_;
};

} // namespace game
