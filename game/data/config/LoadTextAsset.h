#pragma once
// The one way the data stage loads its packaged tables. The game's asset layer takes this over
// when it arrives; until then it reads through the engine's current asset source.

#include "engine/Asset.h"
#include "engine/Task.h"

#include <memory>
#include <string>

namespace game {

// The text asset at the project path, or none (logged by the source) when it is missing.
engine::Task<std::shared_ptr<engine::TextAsset>> LoadTextAsset(std::string path);

} // namespace game
