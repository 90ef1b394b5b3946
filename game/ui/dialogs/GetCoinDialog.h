#pragma once
// The out-of-energy dialog: how long until the next point and until full energy, a rewarded
// video for a handful of energy, and, while the membership feature is open to a non-member, a
// bubble that leads to the membership window. The two target times are computed once, at start.

#include "engine/Subscription.h"
#include "game/ui/window/Window.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"

#include <cstdint>
#include <vector>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

class TextEx;

class GetCoinDialog : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Common/GetCoinDialog";
    static constexpr const char* VideoTypeEnergy = "energy";
    static constexpr float kPopSeconds = 0.25f;
    static constexpr engine::Vector2 kPanelWithBubble{540, 700};
    static constexpr engine::Vector2 kPanelPlain{540, 580};
    static constexpr int kVideoEnergy = 3;
    static constexpr int kVideoEnergyMember = 6;

    engine::Handle<engine::Text> totalLabel;
    engine::Handle<engine::Text> numLabel;
    engine::Handle<TextEx> labelRewardCount;
    engine::Handle<engine::Image> TitleImg;
    engine::Handle<engine::GameObject> groupAll;
    engine::Handle<engine::GameObject> bubbleVIP;
    engine::Handle<engine::Button> videoButton;
    engine::Handle<engine::Button> bubbleButton;
    engine::Handle<engine::Button> closeButton;
    float timer = 1;
    int64_t finalRecoverT = 0;
    int64_t oneRecoverT = 0;

    // The total label's time for `seconds` to full energy: "1小时02分", "02分", "00分".
    static std::string FullTimeText(int64_t seconds);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    engine::Task<void> OnShow() override;

    void OnClick();
    void OnBubbleClick();
    void OnClose();
    void UpdateLabel();
    void RefreshBubble();
    // Reports an energy grant to the server; the reply is not awaited.
    static void SyncData(int realCount, bool isVideo);
    void OnReSyncFromServer() {}

private:
    static engine::Task<void> WatchVideo(engine::Handle<GetCoinDialog> self);
    int64_t recoverT_ = 0;
    engine::Subscription userDataChanged_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
