#pragma once
// The reward of a challenge solved within its minute: the window shows what the server books on
// the claim; OK claims it once and moves on to the result window.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace game {

class RewardLayer : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Challenge/RewardLayer";
    static constexpr float kStagger = 0.15f;
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kLeaveSeconds = 1;

    std::vector<engine::Handle<engine::RectTransform>> showList;
    engine::Handle<engine::Button> okBtn;

    static engine::Task<engine::GameObject*> Show();

    bool claimed() const { return claimed_; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShow() override;
    void OnClickOK();

private:
    void ActionShow();
    void ActionHide();
    engine::Task<void> MoveOn();

    bool claimed_ = false;
    engine::Subscription click_;
};

} // namespace game
