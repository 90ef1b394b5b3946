#pragma once
// A background skin of the home screen, kept alive while it is shown: the boat rocks on its spot
// and up to three clouds drift left to right across the far layer at random heights and speeds,
// a new one every 8 to 18 seconds. Finished clouds wait in a queue and are reused. A copy of a
// shown skin (the marriage draw's backdrop) takes its clouds along and drifts them on.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SkeletonAnimation;
} // namespace engine

namespace game {

class HomeBG : public engine::Component {
public:
    static constexpr const char* BoatPath = "Assets/Res/UI/Home/Others/sboat.prefab";
    static constexpr const char* CloudPath = "Assets/Res/UI/Home/HomeBG/BgCloud.prefab";
    static constexpr int MaxClouds = 3;

    engine::Handle<engine::Image> skyImg, groundImg, nearImg;
    engine::Handle<engine::Image> farImg;
    engine::Handle<engine::RectTransform> boatGroup;

    bool m_bInAnim = false;
    std::vector<engine::Handle<engine::Image>> m_arrFloatingCloud;
    std::vector<engine::Handle<engine::Image>> m_arrWaitingCloud; // oldest first
    engine::Handle<engine::SkeletonAnimation> m_armatureBoat;
    int m_nSkinIdx = 0;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void startAnimation();
    void hideAnimation();
    engine::Task<void> startBoatAnimation();
    void stopBoatAnimation();
    engine::Task<void> startCloudAnim();
    void RandomToStartCloudAnim();
    // How many clouds were made so far (reused ones are not made again).
    int cloudsMade() const { return cloudsMade_; }

private:
    engine::Task<engine::Image*> GetCloud();
    // Moves the cloud from where it is to past the far layer's right edge at a random speed.
    void Drift(engine::Image* cloud);
    // Clouds copied along with the skin stand still: they drift on from where they are.
    void ResumeClouds();
    void RecycleCloud(engine::Image* cloud);

    bool boatLoading_ = false;
    int cloudsMade_ = 0;
};

} // namespace game
