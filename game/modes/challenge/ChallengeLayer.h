#pragma once
// The daily challenge's entry window: locked (switched off or outside the open hours), start,
// continue or done; starts or continues the day's board after the tips offer, opens the result of
// a board solved earlier today, the challenge leaderboard, and the player's own levels (make one,
// or look at the one uploaded).

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

class ChallengeLayer : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Challenge/ChallengeLayer";
    static constexpr const char* ClosedText = "活动已关闭，请等待下次开启";
    static constexpr const char* NoNetworkToast = "无法连接，请检查网络";
    static constexpr const char* StartFailedToast = "获取挑战失败，请检查网络后重试";

    enum class ChallengeState { Invalide = -1, NotOpen = 0, NotStart = 1, Started = 2, Finished = 3 };

    engine::Handle<engine::GameObject> startLabel, continueLabel, finishLabel;
    engine::Handle<engine::GameObject> openNode, lockNode;
    engine::Handle<engine::Text> lockTimeLabel;
    engine::Handle<engine::GameObject> createNode, previewNode;
    engine::Handle<engine::Button> mainBtn, rankBtn, createBtn, previewBtn, closeBtn;
    std::vector<engine::Handle<engine::GameObject>> mutexLabels;

    static engine::Task<engine::GameObject*> Show();
    // The open hours as the locked group reads them: "开启时间：06:00~24:00".
    static std::string OpenHoursText(int startHour, int endHour);
    static const char* StateName(ChallengeState s);
    // The state the model gives now, and the locked group's reason for NotOpen.
    static ChallengeState Evaluate(std::string* lockText = nullptr);

    ChallengeState state() const { return state_; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    engine::Task<void> OnShow() override;

    void CheckState();
    void SetState(ChallengeState s);
    void CheckMyGame();
    engine::Task<void> OnClickChallenge(engine::Button* sender);
    void OnClickRank();
    engine::Task<void> OnClickCreate();
    engine::Task<void> OnClickPreview();
    void Hide();

private:
    engine::Task<void> StartChallenge(engine::Button* sender);
    engine::Task<void> CheckTipsOffer();
    engine::Task<void> ShowFinish();

    ChallengeState state_ = ChallengeState::Invalide;
    bool starting_ = false;
    bool previewing_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
