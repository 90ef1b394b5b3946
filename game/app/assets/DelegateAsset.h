#pragma once
// A load through Utility's loadDelegate, used when the layer runs without bundles (the
// development folder tree). It reads its object when created and is done at once.

#include "game/app/assets/Asset.h"

namespace game {

class DelegateAsset final : public Asset {
public:
    void Load() override;
    void Unload() override { asset = nullptr; }
};

} // namespace game
