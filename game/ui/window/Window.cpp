#include "game/ui/window/Window.h"

#include "game/core/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace game::detail {

namespace {

// "std::optional<int>" rather than the compiler's "St8optionalIiE".
std::string TypeName(const std::type_info& type) {
    if (type == typeid(void)) return "nothing";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

void ThrowWrongWindowArgument(const engine::Component& window, const std::type_info& expected,
                              const WindowArgs& got) {
    const std::string name = window.gameObject() ? window.gameObject()->name() : std::string("?");
    const std::string text = "window " + name + " takes " + TypeName(expected) + ", was shown with " +
                             (got.has_value() ? TypeName(got.type()) : std::string("nothing"));
    Log::Error(text);
    throw WrongWindowArgument(text);
}

} // namespace game::detail
