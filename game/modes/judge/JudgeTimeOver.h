#pragma once
// The time-out panel: how many were judged right and the runs left today; its button reports a
// run still pending as failed and lets the window choose again.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

class JudgeLayer;

class JudgeTimeOver : public engine::Component {
public:
    engine::Handle<engine::Text> AnswerText, CountText;
    engine::Handle<engine::Button> CloseBtn;
    engine::Handle<engine::GameObject> OK, Again; // the button's face without and with chances
    engine::Handle<JudgeLayer> Fahter;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void UpdateInfo(JudgeLayer* window);
    void OnClickClose();

private:
    engine::Subscription click_;
};

} // namespace game
