#pragma once
// Chooses where the running game's assets come from. The chosen source lives in a runtime
// singleton (so each test starts without one) and is made the current asset source; the engine's
// decoders are registered on the way.

#include <filesystem>

namespace engine {

class FolderAssetSource;
class BundleAssetSource;

// The project tree at `root` (the folder holding Assets/); none (logged) when there is no
// Assets folder there.
FolderAssetSource* UseFolderAssets(const std::filesystem::path& root);
// The bundles of a packed folder; none (logged, the current source unchanged) when its index or a
// bundle is damaged.
BundleAssetSource* UseBundles(const std::filesystem::path& folder);

} // namespace engine
