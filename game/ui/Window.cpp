/*
 * Builds one message from the window's object name, the declared type and the received one, logs
 * it and throws it, so a wrongly shown window fails visibly.
 */
#include "game/ui/Window.h"

#include "game/core/Log.h"

namespace game::detail {

void ThrowWrongWindowArgument(const engine::Component& window, const std::type_info& expected,
                              const std::any& got) {
    const std::string name = window.gameObject() ? window.gameObject()->name() : std::string("?");
    const std::string text = "window " + name + " takes " + expected.name() + ", was shown with " +
                             (got.has_value() ? got.type().name() : "nothing");
    Log::Error(text);
    throw WrongWindowArgument(text);
}

} // namespace game::detail
