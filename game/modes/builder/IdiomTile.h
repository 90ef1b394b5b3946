#pragma once
// A candidate button of the level creator: shows its idiom and raises the pick on the creator's bus.
// Its look (the button and its picture) comes with the creator's window file.

#include "game/modes/builder/IdiomJoint.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

namespace engine {
class Text;
}

namespace game {

class EventBus;

class IdiomTile : public engine::Component {
public:
    engine::Handle<engine::Text> title;
    engine::Handle<EventBus> eventBus; // set by the creator when it makes the button

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    const IdiomJoint& Joint() const { return joint_; }
    void SetJoint(IdiomJoint joint);
    void OnClick();

private:
    IdiomJoint joint_;
    engine::Subscription click_;
};

} // namespace game
