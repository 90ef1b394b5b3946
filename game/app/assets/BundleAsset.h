#pragma once
// The synchronous load of one object from a bundle: the bundle (and the bundles it needs) are
// opened at once, an open already under way included, and the object is read before Load returns.

#include "game/app/assets/Asset.h"

#include <memory>
#include <string>

namespace game {

class Bundle;

class BundleAsset : public Asset {
public:
    explicit BundleAsset(std::string bundleName) : assetBundleName(std::move(bundleName)) {}

    std::string assetBundleName;
    std::shared_ptr<Bundle> bundle;

    void Load() override;
    void Unload() override;
};

} // namespace game
