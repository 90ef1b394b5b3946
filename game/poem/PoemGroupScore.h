#pragma once
// The run score in the top corner: "分数：n", dropped in with a bounce.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace game {

class PoemGroupScore : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Text> labelCurScore;
    float x = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Init();
    void Appear();
    void Disappear();
    void RefreshUI();

private:
    engine::Subscription scoreChanged_;
};

} // namespace game
