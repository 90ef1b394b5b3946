#pragma once

namespace engine {

// Makes the skeletal animation and particle components known to window files by their names.
void RegisterAnimationComponents();

} // namespace engine
