#pragma once
// An opened bundle file: the object a Bundle entry holds once the file is open. Objects in it are
// found by their project path, so two files of one name in different folders stay apart; they are
// decoded through the engine's decoders, pictures with the sprite settings of the bundle's table,
// once per path and kind.

#include "engine/Asset.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {
class Bundle;
class BundleAssetSource;
} // namespace engine

namespace game {

class AssetBundle final : public engine::Asset {
public:
    explicit AssetBundle(std::unique_ptr<engine::Bundle> bundle);
    ~AssetBundle() override;

    // The bundle's name as its own table gives it.
    const std::string& bundleName() const;
    bool Contains(std::string_view path) const;
    // The object at `path` as `kind`; none, without a log line, when the bundle does not hold the
    // path or the file cannot be that kind (its bytes failing to decode are logged).
    engine::AssetPtr LoadAsset(const std::string& path, const std::type_info& kind);
    // The raw bytes of a packed file; none when absent or damaged (logged).
    std::optional<std::string> ReadBytes(std::string_view path) const;
    // Closes the file and forgets what was decoded from it; holders of those objects keep them.
    void Unload();
    bool isOpen() const { return static_cast<bool>(source_); }

private:
    std::string bundleName_;
    std::unique_ptr<engine::BundleAssetSource> source_;
};

// Whether a file at `path` can be decoded as `kind` at all.
bool CanDecode(std::string_view path, const std::type_info& kind);

} // namespace game
