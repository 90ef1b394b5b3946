/*
 * Resolves the input through the current runtime's singletons, so no static instance lives here.
 */
#include "engine/Input.h"

#include "engine/Runtime.h"

namespace engine {

Input& Input::Get() { return Runtime::Current().Singleton<Input>(); }

} // namespace engine
