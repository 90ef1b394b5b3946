#pragma once
// A list that raises OnChange after each Add, Insert, Clear and indexed write; reads raise
// nothing, and neither do the other mutations.

#include "engine/Event.h"

#include <cstddef>
#include <vector>

namespace game {

template <class T>
class ListCollection : public std::vector<T> {
public:
    // What a writable index gives: reads pass through, an assignment is a write that raises OnChange.
    class Slot {
    public:
        Slot(ListCollection& list, size_t index) : list_(list), index_(index) {}
        operator const T&() const { return list_.Get(index_); }
        Slot& operator=(T value) {
            list_.Set(index_, std::move(value));
            return *this;
        }
        Slot& operator=(const Slot& other) { return *this = T(static_cast<const T&>(other)); }

    private:
        ListCollection& list_;
        size_t index_;
    };

    // The sender is the collection itself.
    engine::Event<const ListCollection*> OnChange{"ListCollection.OnChange"};

    Slot operator[](size_t index) { return Slot(*this, index); }
    const T& operator[](size_t index) const { return std::vector<T>::operator[](index); }

    void Add(T value) {
        this->push_back(std::move(value));
        ExcuteChanged();
    }
    void Insert(T value, size_t index) {
        this->insert(this->begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
        ExcuteChanged();
    }
    void Clear() {
        this->clear();
        ExcuteChanged();
    }
    void Set(size_t index, T value) {
        this->at(index) = std::move(value);
        ExcuteChanged();
    }
    const T& Get(size_t index) const { return this->at(index); }

private:
    void ExcuteChanged() { OnChange.Invoke(this); }
};

} // namespace game
