#include "game/ui/dialogs/ErrorBox.h"

#include "game/core/GameUtil.h"
#include "game/ui/window/UIManager.h"

#include "engine/Runtime.h"

namespace game {

namespace {
struct ErrorBoxState {
    bool isShowing = false;
    engine::Handle<engine::GameObject> _curErrorBox;
    // Each Show takes a new ticket; only the load of the current one may keep its box.
    int ticket = 0;
};
ErrorBoxState& State() {
    return engine::Runtime::Current().Singleton<ErrorBoxState>();
}
} // namespace

void ErrorBox::Show() {
    auto& s = State();
    if (s.isShowing) return;
    s.isShowing = true;
    Open(++s.ticket).Forget();
}

engine::Task<void> ErrorBox::Open(int ticket) {
    auto show = UIManager::Show<ErrorBox>();
    engine::GameObject* box = co_await show;
    auto& s = State();
    // Hidden while it loaded, or overtaken by a later Show: this box must not stay.
    if (!s.isShowing || s.ticket != ticket) {
        GameUtil::DestroySceneObject(box);
        co_return;
    }
    s._curErrorBox = box;
}

void ErrorBox::Hide() {
    auto& s = State();
    if (!s.isShowing) return;
    s.isShowing = false;
    GameUtil::DestroySceneObject(s._curErrorBox);
    s._curErrorBox = nullptr;
}

bool ErrorBox::isShowing() {
    return State().isShowing;
}
engine::GameObject* ErrorBox::current() {
    return State()._curErrorBox.Get();
}

engine::Task<void> ErrorBox::OnShow() {
    co_await engine::Delay(13);
}

} // namespace game
