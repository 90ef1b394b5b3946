#pragma once
// A scene load over several frames: the bundle and the bundles it needs open first, then the
// tree is built at the next poll. Progress, with a bundle: the bundles fill the first 30 %, the
// scene the remaining 70 %.

#include "game/app/assets/SceneAsset.h"

#include <optional>

namespace game {

class SceneAssetAsync final : public SceneAsset {
public:
    using SceneAsset::SceneAsset;

    bool isDone() override;
    float progress() override;
    void Load() override;
    void Unload() override;

private:
    // The pending scene build: started once the bundles are open, finished at the next poll.
    struct SceneRequest {
        bool finished = false;
    };
    std::optional<SceneRequest> request_;
};

} // namespace game
