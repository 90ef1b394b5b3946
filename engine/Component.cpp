#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
struct ComponentRoutineOwner final : detail::RoutineOwner {
    std::shared_ptr<Liveness> life;
    uint64_t generation;
    bool Cancelled() const override {
        if (!life->alive) return true;
        auto* c = static_cast<Component*>(life->object);
        return !c->isActiveAndEnabled() || c->routineGeneration() != generation;
    }
};
} // namespace

Component::Component() = default;
Component::~Component() = default;

RectTransform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject_ && !gameObject_->building_) gameObject_->RefreshActivation();
}

std::shared_ptr<detail::RoutineOwner> Component::MakeOwner() {
    auto o = std::make_shared<ComponentRoutineOwner>();
    o->life = life_;
    o->generation = routineGeneration_;
    return o;
}

void Component::SetPendingOwner(std::shared_ptr<detail::RoutineOwner> owner) {
    Runtime::Current().scheduler().pendingOwner = std::move(owner);
}

void Component::StopRoutine(const Routine& r) {
    if (r.owner_) r.owner_->stopped = true;
}

void Component::StopAllRoutines() {
    ++routineGeneration_;
}

} // namespace engine
