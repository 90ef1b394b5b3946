#pragma once
// Marks the object that hears the scene. Sound here is not positional, so it only has to exist
// where window files and older code expect one.

#include "engine/Component.h"

namespace engine {

class AudioListener : public Component {};

} // namespace engine
