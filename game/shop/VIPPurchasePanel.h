#pragma once
// The membership window: the cards of the online configuration with the buy button for a player
// who is no member (or a month member, who may extend), and how long the membership lasts. It
// follows the player record while open and closes after a successful purchase.

#include "game/data/player/VIPType.h"
#include "game/ui/window/Window.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class VIPPurchaseItem;

enum class VIPPurchasePanelState { NoVIP = 0, MonthVIP = 1, LiftVIP = 2, Default = 3 };

class VIPPurchasePanel : public Window<VIPType> {
public:
    static constexpr std::string_view UIPATH = "VIP/VIPPurchasePanel";
    static constexpr engine::Vector2 kBodyWithCards{568, 950};
    static constexpr engine::Vector2 kBodyLife{568, 658};

    engine::Handle<engine::RectTransform> groupAll;
    engine::Handle<engine::Button> btnRecover;
    engine::Handle<engine::GameObject> groupTitle;
    engine::Handle<engine::GameObject> groupLeftTime;
    engine::Handle<engine::Text> labelLeftTime;
    engine::Handle<engine::Text> labelEndTime;
    engine::Handle<engine::GameObject> groupBuy;
    std::vector<engine::Handle<VIPPurchaseItem>> listItem;
    engine::Handle<engine::Text> labelBtn;
    engine::Handle<engine::Button> btnBuy;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnService;
    VIPType selectType = VIPType::Default;
    int64_t nextRefreshTime = -1;
    VIPPurchasePanelState state = VIPPurchasePanelState::Default;

    // Opens the window with that card chosen; done when it is shown.
    static engine::Task<engine::GameObject*> Show(VIPType initType);
    // Whether the window has been opened in this run.
    static bool isShowed();
    // Days of membership left at `now` for an end at `membership`: a part day counts whole.
    static int DaysLeft(int64_t membership, int64_t now);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    void RefreshUI();
    void SwitchType(VIPType type);
    void OnTypeSelect(VIPPurchaseItem* item);
    void OnBtnBuyClick();
    void OnBtnCloseClick();
    void OnBtnServiceClick();
    void OnBtnRecoverBought();
    void OnPurchaseResult(const std::string& goodsID, bool success);
    void SetState(VIPPurchasePanelState drawn);

protected:
    engine::Task<void> OnShow(VIPType type) override;

private:
    void DrawNoVIP();
    void DrawLife();
    void DrawMonth(int64_t membership);
    void FillCards();
    void Hide();
    std::vector<engine::Subscription> subscriptions_;
    bool hiding_ = false;
};

} // namespace game
