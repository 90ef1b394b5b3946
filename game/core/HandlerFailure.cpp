/*
 * Turns a caught handler exception into an error line that carries the event's name and, where the
 * exception has one, its message.
 */
#include "game/core/HandlerFailure.h"

#include "engine/Log.h"
#include "engine/Object.h"

#include <string>

namespace game {

void LogHandlerFailure(const char* eventName, const std::exception_ptr& error) {
    try {
        // Rethrowing is how the stored exception gets its type back; the pointer must not be null.
        std::rethrow_exception(error);
    } catch (const engine::MissingObjectError& e) {
        engine::LogError(std::string("handler of ") + eventName + ": missing object: " + e.what());
    } catch (const std::exception& e) {
        engine::LogError(std::string("handler of ") + eventName + " failed: " + e.what());
    } catch (...) {
        engine::LogError(std::string("handler of ") + eventName + " failed");
    }
}

} // namespace game
