#pragma once
// The payload box of named events that carry a number or a text.

#include <utility>

namespace game {

template <class T, class U = void>
struct GameEventObject {
    T val0;
    U val1;
    GameEventObject(T a, U b) : val0(std::move(a)), val1(std::move(b)) {}
};

template <class T>
struct GameEventObject<T, void> {
    T val;
    explicit GameEventObject(T v) : val(std::move(v)) {}
};

} // namespace game
