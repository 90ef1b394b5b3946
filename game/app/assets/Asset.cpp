#include "game/app/assets/Asset.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace game {

void Asset::Require(engine::GameObject* holder) {
    if (!holder) return;
    if (!requires_) requires_.emplace();
    requires_->emplace_back(holder);
    Retain();
}

void Asset::Dequire(engine::GameObject* holder) {
    if (!requires_ || !holder) return;
    auto it = std::find_if(requires_->begin(), requires_->end(), [&](auto& h) { return h.Get() == holder; });
    if (it == requires_->end()) return;
    requires_->erase(it);
    Release();
}

void Asset::UpdateRequires() {
    if (!requires_) return;
    auto gone =
        std::remove_if(requires_->begin(), requires_->end(), [](auto& h) { return h.IsNullOrDestroyed(); });
    for (auto it = gone; it != requires_->end(); ++it)
        Release();
    requires_->erase(gone, requires_->end());
    if (requires_->empty()) requires_.reset();
}

bool Asset::Update() {
    UpdateRequires();
    if (!isDone()) return true;
    if (completed.listenerCount()) {
        // Handlers added while these run belong to the next step, so they are not lost.
        engine::Event<Asset&> handlers = completed;
        completed.RemoveAllListeners();
        handlers.Invoke(*this);
    }
    return false;
}

} // namespace game
