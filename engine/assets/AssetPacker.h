#pragma once
// Packs a project's Assets/ tree into bundle files: one bundle per top-level folder under
// Assets/Res (its name lower-cased: "UI" → "ui.bundle"), files elsewhere under Assets/ into
// "assets.bundle", and the folder's index.json. Every .svg is rasterised to its .png path (a real
// .png of the same name wins) and picture sidecars (.meta) go into the bundle tables. Hidden
// files and the sidecars themselves are not packed. The same input always gives the same bytes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PackResult {
    size_t files = 0;
    std::vector<std::string> bundles;
};

// None when anything failed (every failure is logged); nothing is written then.
std::optional<PackResult> PackAssets(const std::filesystem::path& sourceRoot,
                                     const std::filesystem::path& outFolder);

// The bundle that packs a project path: "Assets/Res/UI/Home.prefab" → "ui"; empty when the folder
// name cannot be a bundle name.
std::string BundleNameFor(std::string_view projectPath);

} // namespace engine
