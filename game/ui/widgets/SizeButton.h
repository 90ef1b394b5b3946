#pragma once
// A light tap target: grows a little while pressed, plays a sound and raises onClick on a click.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Event.h"
#include "engine/Subscription.h"

#include <string>
#include <vector>

namespace game {

class SizeButton : public engine::Component {
public:
    engine::Event<> onClick;
    std::string sound = "common"; // empty: silent
    engine::Vector3 originScale{1, 1, 1};
    engine::Vector3 actingScale{1.1f, 1.1f, 1};

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    std::vector<engine::Subscription> presses_;
};

} // namespace game
