#pragma once
// A stand-in home screen for the launcher: its window carries objects named as the home screen's
// ("roleUpBtn", "startBtn", "roleBase") and opens the rank-up guide over itself, so the guide can
// be looked at (and screenshot) before and apart from the real home screen:
// "--window Guide/Showcase/RoleUp".

#include "engine/Component.h"

namespace game {

class GuideShowcase : public engine::Component {
public:
    void Start() override;
};

} // namespace game
