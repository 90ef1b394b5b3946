#pragma once
// The hint button's look: the hints held on a badge, or a video icon when none is left, and a
// prompt that starts after a few idle seconds while videos remain for the day.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <vector>

namespace engine {
class GameObject;
class SkeletonAnimation;
} // namespace engine

namespace game {

class EventBus;

class HintBtn : public engine::Component {
public:
    enum class HintState { Invalid = -1, Normal = 0, Acting = 1 };
    static constexpr float kIdleSeconds = 5;

    engine::Handle<engine::SkeletonAnimation> ani;
    engine::Handle<engine::GameObject> energyLabel;
    engine::Handle<engine::GameObject> advertisement;
    engine::Handle<EventBus> eventBus;
    HintState state = HintState::Invalid;
    float actionCD = kIdleSeconds;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void SetState(HintState value);
    void OnTipUpdate();
    void OnGameAction();
    void SetHasRewardAdTimes();
    bool HasRewardAdTimes() const { return hasRewardAdTimes_; }

private:
    bool hasRewardAdTimes_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
