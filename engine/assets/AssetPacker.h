#pragma once
// Packs a project's Assets/ tree into bundle files: one bundle per top-level folder under
// Assets/Res (its name lower-cased: "UI" → "ui"), files elsewhere under Assets/ into "assets".
// Every .svg is rasterised to its .png path (a real .png of the same name wins) and picture
// sidecars (.meta) go into the bundle tables. Hidden files and the sidecars themselves are not
// packed. The same input always gives the same bytes; nothing is written when any file fails.
//
// Two layouts:
// - PackPackaged, what a release ships and the game's asset layer reads (review showcases left out,
//   see kReviewBundle):
//     <packaged>/AssetBundles/<platform>/<platform>   the platform's bundle manifest (BundleManifest.h)
//     <packaged>/AssetBundles/<platform>/manifest     the manifest asset "Assets/Manifest.asset"
//     <packaged>/AssetBundles/<platform>/<bundle>     one file per bundle, named like it ("ui")
//   A bundle needs every bundle holding an asset that one of its window files refers to.
// - PackAssets, a flat folder of "<bundle>.bundle" files and "index.json" (BundleIndex) that the
//   engine's BundleAssetSource serves.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The packaged layout's fixed names.
inline constexpr std::string_view kPackagedBundleFolder = "AssetBundles";
inline constexpr std::string_view kAssetsManifestPath = "Assets/Manifest.asset";
inline constexpr std::string_view kAssetsManifestBundle = "manifest";
// The platform name bundles are packed for when none is given.
inline constexpr std::string_view kDefaultBundlePlatform = "Linux";
// The review showcases (files under a folder named "Showcase"): screens staged for reviewers and
// screenshots, some of which change the player's record. A release pack leaves them out; a review
// pack, for tests and developers, holds them in this bundle of their own.
inline constexpr std::string_view kReviewBundle = "review";
inline constexpr std::string_view kReviewFolderName = "Showcase";
// The developer tools' window and art (a developer build's panel), packed like the showcases.
inline constexpr std::string_view kDeveloperFolderName = "Debug";

// Whether a project path lies under a "Showcase" or a "Debug" folder.
bool IsReviewPath(std::string_view projectPath);

struct PackResult {
    size_t files = 0;
    std::vector<std::string> bundles;
    // Packaged layout only: bundle → every bundle it needs, directly or not.
    std::map<std::string, std::vector<std::string>> dependencies;
};

// None when anything failed (every failure is logged); nothing is written then.
std::optional<PackResult> PackAssets(const std::filesystem::path& sourceRoot,
                                     const std::filesystem::path& outFolder);

// Replaces <packagedFolder>/AssetBundles/<platform>/ whole with the packed tree (written beside it
// first, so a failed pack leaves the previous one in place), the review showcases left out. Given
// `reviewFolder`, also writes the review pack there, from the same reading of the tree. None when
// anything failed; the answer describes the release pack.
std::optional<PackResult> PackPackaged(const std::filesystem::path& sourceRoot,
                                       const std::filesystem::path& packagedFolder,
                                       std::string_view platform = kDefaultBundlePlatform,
                                       const std::filesystem::path& reviewFolder = {});

// The bundle that packs a project path: "Assets/Res/UI/Home.prefab" → "ui"; empty when the folder
// name cannot be a bundle name.
std::string BundleNameFor(std::string_view projectPath);

// 32 lower-case hex digits: the content hash the bundle manifest records.
std::string ContentHash(std::string_view bytes);

} // namespace engine
