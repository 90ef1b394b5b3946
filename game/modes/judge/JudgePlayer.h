#pragma once
// The judge on the bench, whose robe grows grander with the judge level (every third right
// answer): "judge_tex" at level 1, "judge_tex_N" above it.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class SkeletonAnimation;
} // namespace engine

namespace game {

class JudgePlayer : public engine::Component {
public:
    engine::Handle<engine::SkeletonAnimation> PlayerAnim;
    std::vector<engine::SpritePtr> PlayerLevels;
    std::vector<engine::Handle<engine::Image>> UIChrilds;
    int level = 0;

    void Fields(engine::FieldVisitor& v) override;

    void UpdateInfo(int lvl);
    static std::string TextureName(int lvl);
};

} // namespace game
