#pragma once
// Where the game's assets are, found from its executable's folder so that a build or an installed
// copy can be moved (README, "Install"):
//   installed   <prefix>/bin/idiom-crossword  → <prefix>/share/idiom-crossword/AssetBundles
//   build tree  <build>/launcher/idiom-crossword → <build>/review/AssetBundles (the release
//               bundles and the review bundle), else <build>/packaged/AssetBundles (release only)
//   IC_DEV_ASSETS=1 (or DIR), or no bundles at all: the project tree the game was built in (or DIR)

namespace game::boot {

// Readies the asset layer over what is found; false (the reason logged) when there is nothing.
bool UseGameAssets();

// Whether the review showcases' window files can load: the review bundle is packed in, or the
// assets come from a project tree.
bool ReviewAssetsPresent();

} // namespace game::boot
