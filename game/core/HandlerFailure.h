#pragma once
// The log line of a handler that threw, named after what raised it.

#include <exception>

namespace game {

void LogHandlerFailure(const char* eventName, const std::exception_ptr& error);

} // namespace game
