#pragma once
// A list that hands out an array snapshot of its items, rebuilt only after a change: handlers
// may be added or removed while the list is walked, and repeated walks allocate nothing.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace game {

// Walks a snapshot that it keeps alive, so its owner may change (and drop its cache) meanwhile.
template <class T>
class SnapshotIterator {
public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    SnapshotIterator() = default;
    explicit SnapshotIterator(std::shared_ptr<const std::vector<T>> items) : items_(std::move(items)) {}

    const T& operator*() const { return (*items_)[index_]; }
    const T* operator->() const { return &(*items_)[index_]; }
    SnapshotIterator& operator++() {
        ++index_;
        return *this;
    }
    void operator++(int) { ++index_; }
    bool operator==(std::default_sentinel_t) const { return !items_ || index_ >= items_->size(); }

private:
    std::shared_ptr<const std::vector<T>> items_;
    size_t index_ = 0;
};

template <class T>
class CachedList {
public:
    using Snapshot = std::shared_ptr<const std::vector<T>>;

    int Count() const { return static_cast<int>(list.size()); }
    const T& operator[](int index) const { return list.at(static_cast<size_t>(index)); }

    void Set(int index, T item) {
        list.at(static_cast<size_t>(index)) = std::move(item);
        cache.reset();
    }
    void Add(T item) {
        list.push_back(std::move(item));
        cache.reset();
    }
    void RemoveAt(int index) {
        static_cast<void>(list.at(static_cast<size_t>(index))); // range check
        list.erase(list.begin() + index);
        cache.reset();
    }
    // Removes the first equal item; the snapshot survives when there is none.
    bool Remove(const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return false;
        list.erase(it);
        cache.reset();
        return true;
    }
    void Clear() {
        list.clear();
        cache.reset();
    }
    // Not stable: items that compare equal may swap places.
    template <class Less>
    void Sort(Less less) {
        std::sort(list.begin(), list.end(), less);
        cache.reset();
    }

    // The same array until the next change. Hold on to it while using it.
    Snapshot ToArray() const {
        if (!cache) cache = std::make_shared<const std::vector<T>>(list);
        return cache;
    }

    // Walks the items present when the walk began.
    SnapshotIterator<T> begin() const { return SnapshotIterator<T>(ToArray()); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::vector<T> list;
    mutable Snapshot cache;
};

} // namespace game
