/*
 * Dresses the judge for a level by finding the sprite of that name in PlayerLevels and setting it
 * on each part in UIChrilds.
 */
#include "game/modes/judge/JudgePlayer.h"

#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"

namespace game {

void JudgePlayer::Fields(engine::FieldVisitor& v) {
    v.Field("PlayerAnim", PlayerAnim);
    v.Field("PlayerLevels", PlayerLevels);
    v.Field("UIChrilds", UIChrilds);
}

std::string JudgePlayer::TextureName(int lvl) {
    return lvl == 1 ? std::string("judge_tex") : "judge_tex_" + std::to_string(lvl);
}

void JudgePlayer::UpdateInfo(int lvl) {
    // A level below 1, above the number of sprites or without a matching name leaves both robe and
    // level unchanged.
    if (lvl < 1 || lvl > static_cast<int>(PlayerLevels.size())) return;
    const std::string name = TextureName(lvl);
    for (const auto& sprite : PlayerLevels) {
        if (!sprite || sprite->name != name) continue;
        engine::LogInfo("玩家的等级提升：" + std::to_string(lvl));
        level = lvl;
        for (auto& part : UIChrilds)
            if (part) part->SetSprite(sprite);
        return;
    }
}

} // namespace game
