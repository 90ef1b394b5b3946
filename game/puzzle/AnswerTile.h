#pragma once
// One character tile of the answer pool: in the pool (Normal) or standing on a cell (Used).

#include "game/puzzle/TileData.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

#include <memory>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

class EventBus;
class TilesManager;

enum class AnswerState { Invalid = -1, Normal = 0, Used = 1 };

class AnswerTile : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float kShowRise = 200;
    static constexpr int kLabelFontBase = 42;

    engine::Handle<TilesManager> manager;
    engine::Handle<engine::CanvasGroup> cg;
    engine::Handle<engine::GameObject> bg;
    engine::Handle<engine::GameObject> text;
    std::shared_ptr<TileData> data;
    engine::Handle<EventBus> eventBus;
    int index = -1;
    float originScale = 1;

    AnswerState State() const { return state_; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

    // Rises into place from below and fades in, after `delay` seconds.
    void ActionShow(float delay);
    void SetState(AnswerState s);
    void OnClick();
    void OnPointDown();
    void OnPointUp();
    void Answer() { SetState(AnswerState::Used); }
    void Regret() { SetState(AnswerState::Normal); }
    bool Isvalid() const { return state_ == AnswerState::Normal; }

    void OnPointerDown(engine::PointerEventData&) override { OnPointDown(); }
    void OnPointerUp(engine::PointerEventData&) override { OnPointUp(); }

private:
    void ScaleTo(float scale, float seconds, engine::Ease ease);

    AnswerState state_ = AnswerState::Invalid;
    engine::Tween scaleTween_;
    engine::Subscription click_;
};

} // namespace game
