#include "game/ui/widgets/UIEventListener.h"

namespace game {

UIEventListener* UIEventListener::Get(engine::GameObject* go) {
    if (!go) throw engine::MissingObjectError("UIEventListener of no object");
    auto* listener = go->GetComponent<UIEventListener>();
    if (!listener) listener = go->AddComponent<UIEventListener>();
    listener->SetEnabled(true);
    return listener;
}

void UIEventListener::remove(engine::GameObject* go) {
    if (!go) return;
    if (auto* listener = go->GetComponent<UIEventListener>()) listener->SetEnabled(false);
}

} // namespace game
