#pragma once
// The level counter: "第 n 题" over "共 N 题", shown large in the middle at a run's opening,
// then flown to its corner.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace game {

class PoemGroupLevel : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Text> labelCurLevel, labelTotalLevel;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Init();
    engine::Task<void> Appear();
    void Disappear();
    engine::Task<void> FlyToPos(engine::Vector3 destination);
    void RefreshUI();

private:
    engine::Subscription levelChanged_;
};

} // namespace game
