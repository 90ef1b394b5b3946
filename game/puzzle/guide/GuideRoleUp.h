#pragma once
// The guide of the first rank-up on the home screen: only the rank-up button takes touches and a
// hand points at it; after the rank-up and its effect the guide praises the player, then points
// at the start button and offers the rank ladder through the rank figure. It changes no player
// data; a server resync ends it at once.

#include "game/puzzle/guide/GuideBase.h"
#include "game/puzzle/guide/HomeTargets.h"
#include "game/puzzle/guide/NewPressDetector.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "engine/tween/Tween.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

class BaseEffect;
class BreathEffect;
class GuideMask;
class TipBubble;

class GuideRoleUp : public GuideBase {
public:
    static constexpr std::string_view UIPATH = "Guide/RoleUp";
    using Argument = void;
    static constexpr std::string_view kPraiseText = "真棒！继续答题，把破房子也换了吧";
    static constexpr std::string_view kLadderText = "点我查看升官之路";
    static constexpr float kHandDelaySeconds = 3;

    engine::Handle<engine::Button> full;
    engine::Handle<engine::RectTransform> hand;
    engine::Handle<TipBubble> tip;
    // Dims the screen around the rank-up button while the guide points at it.
    engine::Handle<GuideMask> mask;
    // The highlight the rank-up button pulses with while pointed at, as the resource sets it up.
    engine::Handle<BreathEffect> ac;
    HomeTargets root;
    // The rank-up button's own effects, paused while the highlight runs.
    std::vector<engine::Handle<BaseEffect>> oldAc;
    std::vector<engine::Handle<engine::CanvasGroup>> cgs;
    bool canTouch = false;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    int step() const { return step_; }

protected:
    std::string_view GuideName() const override { return "GuideRoleUp"; }
    void CleanUp() override;
    void BeforeEnd() override { BubbleBackHome(); }

private:
    engine::Task<void> Run();
    engine::Task<void> StepTwo();
    void StepThree();

    engine::Tween ShowTip(const std::string& text, bool showContinue);
    engine::Tween HideTip();
    void ChangeTip(const std::string& text, bool showContinue);
    void DelayShowHand();
    void RestoreRoleUpButton();
    void DropAddedGroups();
    void BubbleBackHome();
    bool ScreenAlive() const;

    NewPressDetector press_;
    engine::Subscription resync_;
    engine::Handle<BreathEffect> highlight_;
    engine::Tween handTimer_;
    int step_ = 0;
    bool touchesOff_ = false;
};

} // namespace game
