#pragma once
// One of the three sedans of the marriage draw: its intro wobble, the prize it reveals (a retainer
// with the name label, an energy amount or five hints), and the chosen sedan's own animations.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <vector>

namespace engine {
class GameObject;
class SkeletonAnimation;
class Text;
} // namespace engine

namespace game {

class MarryLayer;
class OnlyOneClickButton;

class MarrySedan : public engine::Component {
public:
    static constexpr engine::Vector3 kPrizePosition{0, -30, 0};
    static constexpr engine::Vector3 kFigurePosition{0, -50, 0};

    engine::Handle<engine::GameObject> Sedan;
    engine::Handle<engine::Text> Name;
    engine::Handle<engine::GameObject> NameObj;
    engine::Handle<engine::GameObject> DisplayPos;
    engine::Handle<engine::GameObject> ThreePower;
    engine::Handle<engine::GameObject> FiveTip;
    engine::Handle<engine::SkeletonAnimation> UpGradeAnim;
    engine::Handle<engine::SkeletonAnimation> FlowerAnim;
    engine::Handle<OnlyOneClickButton> button;
    int index = 0; // 1 to 3

    engine::Handle<engine::GameObject> RewardObj;
    engine::Handle<MarryLayer> Father;
    int shownCode() const { return shownCode_; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void PlayIntro(MarryLayer* father);
    // Reveals the prize of `code`; the chosen sedan plays its selection first.
    engine::Task<void> UpdateInfo(int code, bool chosen);
    void ShowRewardToCenter();
    void SetClickable(bool on);

private:
    void ShowSelectSedanAnim(int code);
    engine::Task<void> LoadFigure(int code);

    int shownCode_ = 0;
    bool revealed_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
