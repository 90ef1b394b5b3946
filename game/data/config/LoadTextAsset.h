#pragma once
// The one way the data stage loads its packaged tables: through the engine's current asset
// source, which the game's asset layer installs (AssetsManager::InstallAssetSource) so that the
// tables come from its bundles, or from the project folder in development.

#include "engine/Asset.h"
#include "engine/Task.h"

#include <memory>
#include <string>

namespace game {

// The text asset at the project path, or none (logged by the source) when it is missing.
engine::Task<std::shared_ptr<engine::TextAsset>> LoadTextAsset(std::string path);

} // namespace game
