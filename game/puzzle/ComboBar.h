#pragma once
// The level's score and combo: ten points a right idiom and, once the combo rule applies, a growing
// bonus for right idioms in a row within a time window, with a counter or a banner and a sound
// rising with the combo. A wrong idiom costs five points; most other moves break the combo.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "engine/render/Texture.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
} // namespace engine

namespace game {

class EventBus;
class TimerTool;

class ComboBar : public engine::Component {
public:
    static constexpr int YellowComboCount = 3;
    static constexpr int RedComboCount = 6;
    static constexpr int BestComboCount = 9;
    static constexpr int kRightPoints = 10;
    static constexpr int kWrongPoints = 5;

    engine::Vector2 defaultScale{1, 1};
    engine::Color colorWhite{1, 0.97f, 0.9f, 1};
    engine::Color colorYellow{0.89f, 0.71f, 0.31f, 1};
    engine::Color colorRed{0.72f, 0.2f, 0.16f, 1};
    engine::SpritePtr SpriteYiGuZuoQi, SpriteShiRuPoZhu, SpriteXingYunLiuShui;
    engine::Handle<EventBus> eventBus;
    engine::Handle<engine::CanvasGroup> groupCombo;
    engine::Handle<engine::Text> labelAddSign, labelComboCount;
    engine::Handle<engine::SkeletonAnimation> aniCombo;
    engine::Handle<engine::CanvasGroup> groupAchievement;
    engine::Handle<engine::GameObject> groupImg;
    engine::Handle<engine::Image> imgAchievement;
    engine::Handle<engine::Text> labelAchievementAdd, labelAchievementCount;
    engine::Handle<engine::SkeletonAnimation> aniAchievement;
    engine::Handle<TimerTool> timer;
    engine::Handle<engine::GameObject> groupTime;
    engine::Handle<engine::Image> imgCdTiao;
    engine::Handle<engine::Image> imgCd;

    const std::array<std::string, 11> comboSounds{"combo1", "combo2", "combo3", "combo4", "combo5", "combo6",
                                                  "combo7", "combo8", "combo9", "combo10", "combo11"};

    int comboCount() const { return comboCount_; }
    // Also raises the level's best combo.
    void SetComboCount(int value);

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void OnGroupRight(bool byHint);
    void OnGroupWrong();
    void OnReplay();
    void ResetCombo();
    void OnReselect();
    void OnQuit();
    void OnUseTip();
    void OnTimerUpdate(float seconds);
    void OnTimerComplete();

    void PreComboAni();
    void PlayComboAni();
    engine::Task<void> PlayNormalComboAni();
    engine::Task<void> PlayIdiomComboAni(engine::SpritePtr sprite);
    void ResetComboAni();
    void ResetComboDelay();
    engine::Color GetFontColor(int combo) const;
    // The banner of a combo in the upper tiers, none below them.
    engine::SpritePtr BannerOf(int combo) const;

private:
    bool Superseded(int generation) const { return generation != generation_; }

    int comboCount_ = 0;
    bool hasFadeOut_ = false;
    int generation_ = 0; // a newer display supersedes the one still animating
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
