#pragma once
// Assets straight from the project tree (development): "Assets/Res/…" under the root folder.
// A picture asked for as "X.png" that exists only as "X.svg" is rasterised from the SVG, as the
// packer does, so game code always asks for the .png path.

#include "engine/assets/FileAssetSource.h"

#include <filesystem>

namespace engine {

class FolderAssetSource final : public FileAssetSource {
public:
    explicit FolderAssetSource(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // The file that holds `path`: the file itself, or for a missing .png its .svg; none if neither.
    static std::optional<std::filesystem::path> SourceFile(const std::filesystem::path& root,
                                                           std::string_view path);

protected:
    std::optional<File> Fetch(const std::string& path) override;
    std::optional<SpriteImport> SpriteSettings(const std::string& path) override;

private:
    std::filesystem::path root_;
};

} // namespace engine
