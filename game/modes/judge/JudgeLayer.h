#pragma once
// The judge mode's screen. On opening it picks, from the model, the run panel (a new run or the
// pending one), the chest of a complete run, the time-out panel of an expired run, or the closed
// panel with its tip; it also holds the wrong-answer panel the run opens, and the ways back home
// and to the membership cards.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class SkeletonAnimation;
} // namespace engine

namespace game {

class JudgeOpenState;
class JudgeCloseState;
class JudgeGetReward;
class JudgeTimeOver;
class JudgeErrorState;

class JudgeLayer : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Judge/JudgeLayer";
    static constexpr const char* NoCaseTip = "没有案子可断了\n明天再来吧～";
    static constexpr const char* ClaimTip = "请领取断案奖励";

    enum class JudgeState { None = 0, BoxNoOpen = 1, TimeOver = 2, Open = 3, Close = 4 };

    engine::Handle<JudgeOpenState> OpenState;
    engine::Handle<JudgeCloseState> CloseState;
    engine::Handle<JudgeGetReward> GetRewardState;
    engine::Handle<JudgeTimeOver> TimeoverState;
    engine::Handle<JudgeErrorState> ErrorState;
    engine::Handle<engine::SkeletonAnimation> PeoplesAnim;
    engine::Handle<engine::Button> BackBtn, VipBtn;
    JudgeState CurrentStart = JudgeState::None;

    static engine::Task<engine::GameObject*> Show();
    // The open window, none when it is closed.
    static JudgeLayer* instance();
    // The tip of the closed panel below the opening level.
    static std::string LockedTip();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    bool IsShowGrayBG() const override { return false; }

    // Chooses the state from the model.
    void UpdateInfo();
    void UpdateInfo(JudgeState state);
    void UpdateInfoWithCloseTip(JudgeState state, const std::string& tip);
    void OnClickBackHome();
    void OnGotoVIPClick();

protected:
    engine::Task<void> OnShow() override;

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
