#pragma once
// The offer before a challenge to a player without hints: hints for a rewarded video, at most
// once a day; a bubble offers the membership to players who are not members while it is on sale.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class CheckTipPanel : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Common/CheckTipPanel";
    static constexpr const char* ChallengeNoEnergyTip = "ChallengeNoEnergyTip";
    static constexpr const char* NullValue = "null";
    static constexpr const char* VideoPurpose = "tipBeforeChallenge";

    enum class CommonConfirmState { wait = 0, cancel = 1, confirm = 2 };

    engine::Handle<engine::RectTransform> groupAll;
    engine::Handle<engine::GameObject> bubbleVIP;
    engine::Handle<engine::Text> labelCount, labelDesc;
    engine::Handle<engine::Button> watchBtn, closeBtn, bubbleBtn;

    // Opens the offer; true when hints were granted, false when it was closed.
    static engine::Task<bool> Show();
    static CommonConfirmState result();
    // Whether the offer was taken today (on the server clock).
    static bool getIsChallengeToday();
    static void SetChallengeTime();
    // Hints offered: 4 for a member, else 2.
    static int OfferedCount();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShow() override;
    // A panel closed any other way counts as closed: the opener never waits for good.
    void OnDestroy() override;

    void RefreshBubble();
    engine::Task<void> OnBtnClick();
    void OnCloseClick();
    void OnBubbleClick();

private:
    bool watching_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
