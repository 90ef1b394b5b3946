/*
 * One screen per runtime, built with default values on first use.
 */
#include "engine/Screen.h"

#include "engine/Runtime.h"

namespace engine {

Screen& Screen::Get() { return Runtime::Current().Singleton<Screen>(); }

} // namespace engine
