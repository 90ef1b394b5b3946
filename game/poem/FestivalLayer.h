#pragma once
// The poem festival's window over the home screen: clouds, the player's rank figure, the start
// view (title or last score, plays left, the start button), the ranking peeking in from below,
// and the poem board a run plays on. It gives the run's sequences the cloud scroll, the figure's
// moves and the result sequence.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class FestivalBGView;
class FestivalRankPanel;
class PoemLayer;

class FestivalLayer : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Festival/FestivalLayer";
    static constexpr const char* kNotRunning = "活动尚未开启，请耐心等待";
    static constexpr const char* kNoNetwork = "请检查您的网络";
    static constexpr const char* kStart = "开始挑战";
    static constexpr const char* kRestart = "重新挑战";

    engine::Handle<engine::GameObject> roleBase, BgView, StartView, homeBtn, returnBtn, score, ResultView;
    engine::Handle<FestivalRankPanel> FestivalRank;
    engine::Handle<engine::Image> stateImg;
    engine::Handle<engine::Text> labelLeftTimes;
    engine::Handle<engine::Button> startButton, homeButton, returnButton;
    engine::Handle<PoemLayer> poemLayer;
    engine::Handle<FestivalBGView> bgView;
    engine::Handle<engine::GameObject> roleAnim;

    static engine::Task<engine::GameObject*> Show();
    // The open window; none when closed.
    static FestivalLayer* instance();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    bool IsShowGrayBG() const override { return false; }

    engine::Task<void> OnClickStart();
    // The run begins once the server has handed out its bank: the board replaces the start view.
    engine::Task<void> StartRun();
    void OnClickReturn();
    engine::Task<void> OnClickHome();

    engine::Task<void> onRolePosition(bool down);
    engine::Task<void> OnLevelResult(bool success, int scoreCount);
    void onRankSwitch(bool isOpen);

    bool isRestart() const { return isRestart_; }
    bool isPerforming() const { return isPerforming_; }
    bool starting() const { return starting_; }
    engine::GameObject* poemCloseConfirm() const { return poemCloseConfirm_.Get(); }

protected:
    engine::Task<void> OnShow() override;

private:
    engine::Task<void> showStartView(bool show);
    engine::Task<void> PlayReturnAni();
    void RefreshLeftTimes();
    void RefresRoleAnim();
    void ClearPoemQuitConfirm();
    void SetHomeParts(bool shown);

    bool isRestart_ = false;
    bool startState_ = false;
    bool isPerforming_ = false;
    bool starting_ = false;
    engine::Handle<engine::GameObject> poemCloseConfirm_;
    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Subscription> confirmWatch_;
};

} // namespace game
