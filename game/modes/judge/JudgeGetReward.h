#pragma once
// The chest of a complete run: open it for the chest's energy, or double it by a rewarded video
// (four times for a member). The energy is granted when the choice is made; only the popup waits
// for the chest to open.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "engine/render/Texture.h"

#include <vector>

namespace engine {
class Button;
class Image;
class GameObject;
class RectTransform;
class SkeletonAnimation;
class Text;
} // namespace engine

namespace game {

class JudgeLayer;

class JudgeGetReward : public engine::Component {
public:
    static constexpr const char* VideoType = "judgeReward";
    static constexpr float OpenSeconds = 0.6f;

    engine::Handle<engine::RectTransform> FinishImag;
    engine::Handle<engine::SkeletonAnimation> Box, Light;
    engine::Handle<engine::Button> OpenBtn, DoubleBtn;
    engine::Handle<engine::GameObject> bubbleVIPTip;
    engine::Handle<engine::Text> labelBtnAd;
    // The chest's picture, and its face once opened.
    engine::Handle<engine::Image> BoxImage;
    engine::SpritePtr ClosedSprite, OpenedSprite;
    engine::Handle<JudgeLayer> Fahter;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void UpdateInfo(JudgeLayer* window);
    void RefreshBubbleTip();
    void OnClickOpenBox();
    engine::Task<void> OnClickDouble();
    // Whether the buttons take a choice now.
    bool choosing() const { return choosing_; }

    // The energy a choice grants, and the amount the server is told.
    static int GrantedEnergy(int base, bool doubled, bool vip) { return doubled ? (vip ? 4 : 2) * base : base; }
    static int ReportedEnergy(int base, bool doubled) { return doubled ? 2 * base : base; }

private:
    engine::Task<void> Appear();
    void Grant(bool doubled);
    engine::Task<void> ShowReward(int count);
    static void SyncData(int count, bool isVideo);

    bool choosing_ = false;
    engine::Vector3 boxScale_{1, 1, 1}, lightScale_{1, 1, 1};
    bool scalesKept_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
