/*
 * Maps project paths to files under a root folder and reads them anew on each request. Both the
 * bytes and the sprite settings go through SourceFile, so they follow the same choice between a
 * .png and its .svg.
 */
#include "engine/assets/FolderAssetSource.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/ProjectPath.h"

namespace engine {

FolderAssetSource::FolderAssetSource(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> FolderAssetSource::SourceFile(const std::filesystem::path& root,
                                                                   std::string_view path) {
    // With an error code the file checks do not throw; a failed check counts as no file.
    std::error_code ec;
    std::filesystem::path file = root / std::filesystem::path(std::string(path));
    if (std::filesystem::is_regular_file(file, ec)) return file;
    if (PathExtension(path) == "png") {
        std::filesystem::path svg = root / std::filesystem::path(WithExtension(path, "svg"));
        if (std::filesystem::is_regular_file(svg, ec)) return svg;
    }
    return std::nullopt;
}

std::optional<FileAssetSource::File> FolderAssetSource::Fetch(const std::string& path) {
    auto file = SourceFile(root_, path);
    if (!file) {
        LogError("asset not found: " + path + " (under " + root_.string() + ")");
        return std::nullopt;
    }
    auto bytes = ReadFile(*file);
    if (!bytes) {
        LogError("cannot read asset " + path + " from " + file->string());
        return std::nullopt;
    }
    // The name of the file found, not of the one asked for, so an SVG standing in for a .png
    // reaches the SVG decoder.
    return File{std::move(*bytes), file->filename().string()};
}

std::optional<SpriteImport> FolderAssetSource::SpriteSettings(const std::string& path) {
    auto file = SourceFile(root_, path);
    return file ? SpriteImport::ReadSidecar(*file) : std::nullopt;
}

} // namespace engine
