#pragma once
// What comes before a full-screen video while membership is on sale: either a prompt that plays
// the video when closed and offers membership (ads stop for good), or, when the configuration says
// so, a sponsor's offer of 1 energy for watching it. It closes once the player has become a member.

#include "game/ui/window/Window.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

struct ConfShop;

class FullVideoTipPanel : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Video/FullVideoTipPanel";
    static constexpr const char* kNormalGroup = "groupAll/normalGroup";
    static constexpr const char* kRewardGroup = "groupAll/rewardGroup";
    static constexpr const char* kTipLabel = "groupAll/rewardGroup/tipLabel";
    static constexpr const char* kRewardButton = "groupAll/rewardGroup/btnReward";

    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnTobeVIP;
    engine::Handle<engine::Button> btnReject;

    // Opens the prompt; nothing waits for it.
    static void Show();
    // The life card's goods: the card based "life", else the first card, none without cards.
    static std::optional<std::string> GetLifeVIPGoodsID(const ConfShop* shop);

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void OnBtnCloseClick();
    engine::Task<void> OnBtnTobeVIPClick();
    engine::Task<void> OnBtnRewardClick();
    void OnBtnRejectClick();
    void OnMembershipMaybeChanged();
    void Hide();

protected:
    engine::Task<void> OnShow() override;

private:
    engine::Button* rewardButton() const;
    std::vector<engine::Subscription> subscriptions_;
    bool hiding_ = false;
    bool watching_ = false;
};

} // namespace game
