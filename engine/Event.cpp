/*
 * Rethrows a listener's stored exception inside Guarded, which then deals with it.
 */
#include "engine/Event.h"

#include "engine/Runtime.h"

namespace engine::detail {

void LogListenerFailure(const char* where, const std::exception_ptr& error) {
    Guarded(where, [&] { std::rethrow_exception(error); });
}

} // namespace engine::detail
