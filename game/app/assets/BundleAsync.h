#pragma once
// A bundle file opened over several frames: the file is read in slices of at most
// Bundles::State().bytesReadPerFrame a frame, then opened from memory. Its progress is the share
// of the file read.

#include "game/app/assets/Bundle.h"

#include <memory>

namespace game {

class BundleOpenRequest;

class BundleAsync : public Bundle {
public:
    BundleAsync();
    ~BundleAsync() override;

    bool isDone() override;
    float progress() override;
    void Load() override;
    void Unload() override;
    void Complete() override;

private:
    std::unique_ptr<BundleOpenRequest> request_;
};

} // namespace game
