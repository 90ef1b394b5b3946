#pragma once
// The asynchronous load of one object from a bundle: it waits until the bundle and every bundle
// it needs are open, then reads the object. Progress: the bundles fill the first 30 %, the object
// the remaining 70 %.

#include "game/app/assets/BundleAsset.h"

#include <optional>

namespace game {

class BundleAssetAsync final : public BundleAsset {
public:
    using BundleAsset::BundleAsset;

    bool isDone() override;
    float progress() override;
    // Its own error, else the error of its bundle or of a bundle that one needs.
    std::string error() const override;
    void Load() override;
    void Unload() override;

private:
    // The object read from the open bundle (none when the bundle lacks it).
    struct ObjectRequest {
        engine::AssetPtr asset;
    };
    std::optional<ObjectRequest> request_;
};

} // namespace game
