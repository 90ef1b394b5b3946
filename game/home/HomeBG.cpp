#include "game/home/HomeBG.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/GameUtil.h"
#include "game/ui/widgets/ImageGroupUI.h"

#include <algorithm>

namespace game {

void HomeBG::Fields(engine::FieldVisitor& v) {
    v.Field("skyImg", skyImg);
    v.Field("groundImg", groundImg);
    v.Field("nearImg", nearImg);
    v.Field("farImg", farImg);
    v.Field("boatGroup", boatGroup);
    // Runtime lists, so that a copy of the skin knows its copied clouds.
    v.Field("floatingClouds", m_arrFloatingCloud);
    v.Field("waitingClouds", m_arrWaitingCloud);
}

void HomeBG::OnEnable() {
    startAnimation();
}

void HomeBG::OnDisable() {
    // The delayed starts are routines of this component and end with the disable.
    stopBoatAnimation();
    m_bInAnim = false;
}

void HomeBG::startAnimation() {
    m_bInAnim = true;
    ResumeClouds();
    startBoatAnimation().Forget();
    startCloudAnim().Forget();
}

void HomeBG::hideAnimation() {
    stopBoatAnimation();
    m_bInAnim = false;
}

engine::Task<void> HomeBG::startBoatAnimation() {
    engine::Handle<HomeBG> self(this);
    if (!boatGroup) co_return;
    if (!m_armatureBoat) {
        if (boatLoading_) co_return; // the load under way plays it
        boatLoading_ = true;
        auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(BoatPath);
        auto prefab = co_await load;
        if (!self) co_return;
        boatLoading_ = false;
        if (!prefab || !boatGroup) co_return;
        auto* boat = engine::Instantiate(*prefab, boatGroup->gameObject());
        boat->transform()->SetLocalPosition({0, 0, 0});
        m_armatureBoat = boat->GetComponentInChildren<engine::SkeletonAnimation>();
        if (!m_bInAnim) co_return; // hidden while it loaded
    }
    if (m_armatureBoat) m_armatureBoat->SetAnimation(0, "idle", true);
}

void HomeBG::stopBoatAnimation() {
    if (m_armatureBoat) m_armatureBoat->state.ClearTracks();
}

engine::Task<engine::Image*> HomeBG::GetCloud() {
    engine::Handle<HomeBG> self(this);
    while (!m_arrWaitingCloud.empty()) {
        auto cloud = m_arrWaitingCloud.front();
        m_arrWaitingCloud.erase(m_arrWaitingCloud.begin());
        if (cloud) co_return cloud.Get();
    }
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(CloudPath);
    auto prefab = co_await load;
    if (!self || !prefab) co_return nullptr;
    auto* go = engine::Instantiate(*prefab, gameObject());
    ++cloudsMade_;
    co_return go->GetComponent<engine::Image>();
}

engine::Task<void> HomeBG::startCloudAnim() {
    engine::Handle<HomeBG> self(this);
    if (!m_bInAnim || static_cast<int>(m_arrFloatingCloud.size()) >= MaxClouds) co_return;
    auto get = GetCloud();
    engine::Image* cloud = co_await get;
    if (!self || !cloud || !farImg) co_return;
    auto& random = engine::Random::Get();
    const int look = std::min(2, static_cast<int>(random.Value() * 3));
    if (auto* group = cloud->gameObject()->GetComponent<ImageGroupUI>()) group->SetImage(look);
    const float r1 = static_cast<float>(random.Value());
    auto* far = farImg->transform();
    const engine::Rect farRect = far->rect();
    auto* rt = cloud->transform();
    const float width = rt->rect().width;
    const float farLeft = far->anchoredPosition.x + farRect.x;
    float x = m_arrFloatingCloud.empty() ? 100 + 220 * static_cast<float>(random.Value()) : farLeft - width;
    m_arrFloatingCloud.emplace_back(cloud);
    rt->anchoredPosition = {x, far->anchoredPosition.y + 60 + 160 * r1};
    Drift(cloud);
    RandomToStartCloudAnim();
}

void HomeBG::Drift(engine::Image* cloud) {
    if (!farImg) return;
    auto* far = farImg->transform();
    const engine::Rect farRect = far->rect();
    auto* rt = cloud->transform();
    const float xEnd = far->anchoredPosition.x + farRect.x + farRect.width + 10 + rt->rect().width;
    const float speed = 5 + 15 * static_cast<float>(engine::Random::Get().Value());
    const float seconds = std::max(0.f, xEnd - rt->anchoredPosition.x) / speed;
    engine::Handle<HomeBG> self(this);
    engine::Handle<engine::Image> handle(cloud);
    engine::Tweens::AnchorPosX(rt, xEnd, seconds).SetEase(engine::Ease::Linear).OnComplete([self, handle] {
        if (self && handle) self->RecycleCloud(handle.Get());
    });
}

void HomeBG::ResumeClouds() {
    std::erase_if(m_arrFloatingCloud, [](const auto& c) { return !c; });
    std::erase_if(m_arrWaitingCloud, [](const auto& c) { return !c; });
    for (const auto& cloud : m_arrFloatingCloud)
        if (!engine::Tweens::IsTweening(cloud->transform())) Drift(cloud.Get());
}

void HomeBG::RecycleCloud(engine::Image* cloud) {
    std::erase_if(m_arrFloatingCloud, [cloud](const auto& c) { return c.Get() == cloud || !c; });
    m_arrWaitingCloud.emplace_back(cloud);
    if (isActiveAndEnabled()) RandomToStartCloudAnim();
}

void HomeBG::RandomToStartCloudAnim() {
    const float wait = 8 + 10 * static_cast<float>(engine::Random::Get().Value());
    GameUtil::RunDelay(this, wait, [this] { startCloudAnim().Forget(); });
}

} // namespace game
