#pragma once
// The name of an event on a board window's bus together with the payload its handlers get
// (`void` for none), so a raise and a handler cannot disagree on the payload:
//     inline constexpr BusEvent<bool> GroupRight{"group_right"};
//     bus->Fire(BoardEvent::GroupRight, byTip);
//     groupRight_ = bus->Subscribe(BoardEvent::GroupRight, this, [this](bool byTip) { ... });

#include <functional>

namespace game {

template <class Payload = void>
struct BusEvent {
    using Handler = std::function<void(const Payload&)>;
    const char* name;
};

template <>
struct BusEvent<void> {
    using Handler = std::function<void()>;
    const char* name;
};

} // namespace game
