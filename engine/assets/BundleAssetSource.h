#pragma once
// Assets from bundle files (a release). Paths are served by the first opened bundle that holds
// them; a bundle that is damaged or missing is reported and not used.

#include "engine/assets/Bundle.h"
#include "engine/assets/FileAssetSource.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class BundleAssetSource final : public FileAssetSource {
public:
    // Opens every bundle a packed folder's index lists; none (logged) when the index or any of
    // its bundles does not open.
    static std::unique_ptr<BundleAssetSource> OpenFolder(const std::filesystem::path& folder);

    // Adds one bundle file; false (logged) when it does not open.
    bool Open(const std::filesystem::path& file);
    void Add(std::unique_ptr<Bundle> bundle);

    const std::vector<std::unique_ptr<Bundle>>& bundles() const { return bundles_; }
    // The bundle that serves `path`, or none.
    const Bundle* BundleFor(std::string_view path) const;

protected:
    std::optional<File> Fetch(const std::string& path) override;
    std::optional<SpriteImport> SpriteSettings(const std::string& path) override;

private:
    std::vector<std::unique_ptr<Bundle>> bundles_;
};

} // namespace engine
