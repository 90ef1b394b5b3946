#pragma once
// The reward box offered between levels: open it plainly, or double it by a rewarded video (four
// times for a member; the server is told twice). While membership is on sale a bubble invites a
// non-member to the membership window. Once open the reward is granted, reported and shown in the
// reward popup, and the box closes.

#include "game/data/player/ItemNode.h"
#include "game/ui/window/Window.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class SkeletonAnimation;
class Text;
} // namespace engine

namespace game {

struct BoxPanelData {
    ItemNode node;
    std::string videoType;

    BoxPanelData() = default;
    BoxPanelData(ItemType type, int count, std::string video)
        : node(ItemNode::ParseOneItem(type, count)), videoType(std::move(video)) {}
};

class BoxPanel : public Window<BoxPanelData> {
public:
    static constexpr std::string_view UIPATH = "Common/BoxPanel";

    engine::Handle<engine::Text> labelTip;
    engine::Handle<engine::Text> labelAd;
    engine::Handle<engine::SkeletonAnimation> Box;
    engine::Handle<engine::SkeletonAnimation> Light;
    engine::Handle<engine::GameObject> tipVip;
    engine::Handle<engine::Button> btnNormal;
    engine::Handle<engine::Button> btnDouble;
    engine::Handle<engine::Button> btnBubble;
    engine::Handle<engine::GameObject> groupAll;

    // Opens the box; done when it is shown.
    static engine::Task<engine::GameObject*> Show(BoxPanelData data);
    // What a choice grants, and what the server is told.
    static int GrantedCount(int base, bool doubled, bool vip) { return doubled ? (vip ? 4 : 2) * base : base; }
    static int ReportedCount(int base, bool doubled) { return doubled ? 2 * base : base; }

    void Fields(engine::FieldVisitor& v) override;

    const BoxPanelData& data() const { return data_; }
    bool isPlaying() const { return isPlaying_; }
    bool hooked() const { return hooked_; }

    void OnClickOpen();
    engine::Task<void> OnClickDouble();
    void OnVIPClick();
    void GetReward(bool isDouble);
    void RefreshVIPTip();

protected:
    engine::Task<void> OnShow(BoxPanelData data) override;

private:
    void Hook();
    void Unhook();
    engine::Task<void> OnAnimationEnd();
    static void SyncData(ItemType type, int count, bool isVideo);
    static engine::Task<void> ShowReward(ItemType type, int count);

    BoxPanelData data_;
    bool isPlaying_ = false;
    bool isDouble_ = false;
    bool hooked_ = false;
    std::vector<engine::Subscription> buttons_;
    engine::Subscription userData_, bubble_;
    int opened_ = 0;
};

} // namespace game
