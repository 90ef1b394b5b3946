#pragma once
// The home screen as the rank-up guide sees it: the real screen's own fields, or a stand-in's
// objects found by their names. Where the screen is comes from `Locate`, which by default finds
// the first active "Home" window under the UI root; a test points it at a stand-in.

#include "engine/GameObject.h"
#include "engine/Handle.h"

#include <functional>
#include <string_view>

namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

namespace game {

struct HomeTargets {
    static constexpr std::string_view kScreenName = "Home"; // the instance of "Home/Home"
    static constexpr std::string_view kRoleUpButton = "roleUpBtn";
    static constexpr std::string_view kStartButton = "startBtn";
    static constexpr std::string_view kRoleBase = "roleBase";
    static constexpr std::string_view kRoleUpEffect = "roleUpEffect(Clone)";

    engine::Handle<engine::GameObject> screen;
    engine::Handle<engine::CanvasGroup> cg;          // on the screen's root
    engine::Handle<engine::Button> roleUpBtn;
    engine::Handle<engine::Button> startBtn;
    engine::Handle<engine::GameObject> roleBase;
    engine::Handle<engine::Button> roleButton;       // the rank figure's, on roleBase or under it

    // Everything the guide points at was found.
    bool complete() const { return screen && cg && roleUpBtn && startBtn && roleBase && roleButton; }

    // The home screen's objects, or what of them could be found.
    static HomeTargets Find();
    // Where the home screen is; reset with the runtime.
    static std::function<engine::GameObject*()>& Locate();
    // The default: the first active object named "Home" under the UI root, depth-first.
    static engine::GameObject* FindHomeWindow();
};

} // namespace game
