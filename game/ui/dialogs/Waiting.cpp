#include "game/ui/dialogs/Waiting.h"

#include "game/ui/window/UIManager.h"

#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
struct WaitingState {
    engine::Handle<engine::GameObject> _curWaiting;
    bool _isShowing = false;
};
WaitingState& State() {
    return engine::Runtime::Current().Singleton<WaitingState>();
}
} // namespace

void Waiting::ShowWaiting() {
    auto& s = State();
    if (s._isShowing) return;
    s._isShowing = true;
    s._curWaiting = UIManager::ShowSync<Waiting>();
}

void Waiting::HideWaiting() {
    auto& s = State();
    if (!s._isShowing) return;
    s._isShowing = false;
    if (s._curWaiting) engine::Destroy(s._curWaiting.Get());
    s._curWaiting = nullptr;
}

bool Waiting::isShowing() {
    return State()._isShowing;
}
engine::GameObject* Waiting::current() {
    return State()._curWaiting.Get();
}

engine::Task<void> Waiting::OnShow() {
    return engine::CompletedTask();
}

void Waiting::Fields(engine::FieldVisitor& v) {
    v.Field("spinner", spinner);
}

void Waiting::Start() {
    if (!spinner) return;
    engine::Tweens::Rotate(spinner.Get(), -360, 1.2f)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetUpdate(true);
}

} // namespace game
