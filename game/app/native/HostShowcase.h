#pragma once
// Calls one host method when its window opens, so the launcher can show (and screenshot) what the
// host draws over another window: "--window Sample --window Host/Showcase/RewardVideo".

#include "engine/Component.h"

#include <string>

namespace game {

class HostShowcase : public engine::Component {
public:
    std::string method;   // a host method, "PlayRewardAD"
    std::string argument; // its one argument; empty: none

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    static void Register();
};

} // namespace game
