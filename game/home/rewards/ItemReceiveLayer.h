#pragma once
// The popup that tells the player what he received. Requests from anywhere wait in one queue; one
// window shows them one after another, each closed by a tap, and goes when the queue is empty.
// Energy and hints are granted before they are queued; the popup grants a retainer itself when
// taken, and the doubled extra after a rewarded video.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "game/data/player/ItemNode.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class OnShowAni;

class ItemReceiveLayer : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Rewards/ItemReceiveLayer";
    static constexpr const char* kVideoTypeDouble = "OnReceiveLayerDoubleClick";
    static constexpr engine::Vector3 kFigurePosition{0, -50, 0};
    static constexpr float kButtonOffset = 150;

    engine::Handle<engine::GameObject> groupContent;
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> labelCount;
    engine::Handle<engine::GameObject> rewardObj;
    engine::Handle<engine::GameObject> wifeName;
    engine::Handle<engine::Button> btnNormal;
    engine::Handle<engine::Button> btnDouble;
    engine::Handle<OnShowAni> showAni;

    // Queues the request(s); opens the popup when none is open. Done once queued.
    static engine::Task<void> Show(ItemReceiveData data, engine::Vector3 pos = {});
    static engine::Task<void> Show(std::vector<ItemReceiveData> list, engine::Vector3 pos = {});
    // The open popup, or none.
    static ItemReceiveLayer* instance();
    static const std::deque<ItemReceiveData>& queued();
    // Routes the player rules' reward requests here.
    static void InstallRuleHooks();

    static std::string IconPath(ItemType type); // empty for a retainer
    static float IconScale(ItemType type);
    static std::string FigurePath(int wifeId);

    const ItemReceiveData& currentReward() const { return currentReward_; }
    // The retainer figure of the item on screen, or none.
    engine::GameObject* figure() const { return figure_.Get(); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    engine::Task<void> OnShow() override;

    void OnBtnNormalClick();
    void OnBtnDoubleClick();

private:
    static void ShowSelf(engine::Vector3 pos);
    engine::Task<void> ShowNode();
    engine::Task<void> Take();
    engine::Task<void> Double();
    engine::Task<void> Hide();
    engine::Task<void> CheckAndFlyEnergy(int count);
    engine::Task<void> LoadFigure(int wifeId, int item);
    void SetButtonsUsable(bool usable);
    static void GrantExtra(const ItemNode& node);

    ItemReceiveData currentReward_;
    engine::Handle<engine::GameObject> figure_;
    int item_ = 0; // bumped for every item shown, so a late figure knows it came too late
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
