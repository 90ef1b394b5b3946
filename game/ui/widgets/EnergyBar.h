#pragma once
// The energy widget of the home and level-complete screens: the count (or the unlimited sign),
// the countdown to the next point or "已满", and the VIP button. Announced changes are queued
// and shown on the next frame, never above the record's energy; labels refresh once a second.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <limits>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class EnergyBar : public engine::Component {
public:
    static constexpr const char* VipPicture = "Assets/Res/Textures/VIP/btn_main_vip_1.png";
    static constexpr const char* NoVipPicture = "Assets/Res/Textures/VIP/btn_main_vip_2.png";

    engine::Handle<engine::Image> imgBg;
    engine::Handle<engine::Image> iconImg;
    engine::Handle<engine::Text> cntLabel;
    engine::Handle<engine::Image> imgInfinite;
    engine::Handle<engine::Text> timeLabel;
    engine::Handle<engine::GameObject> btnVIP;
    int energy = 0;
    double nextUpdateTime = 0;
    double nextSyncTime = std::numeric_limits<float>::max();
    std::vector<int> changes;
    bool isSyncingFromServer = false;

    bool isVIP() const { return isVIP_; }
    void setVIP(bool value);

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void OnEnergyChanged(int add) { changes.push_back(add); }
    void OnResyncFromServer();
    void InitBtnVIP();
    // The membership button: the membership panel on the lifelong card.
    void OnPlushBtnClick();
    void RefreshBar();
    void UpdateCntLabel();
    void UpdateTimeLabel();
    void UpdateVIP();
    void RefreshVIPUI();

private:
    bool isVIP_ = false;
    bool refreshDue_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
