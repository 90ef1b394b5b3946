#include "game/ui/window/TopUIOrder.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {
struct TopUIOrderState {
    int order = 0;
    std::set<const engine::GameObject*> uis;
};
TopUIOrderState& State() {
    return engine::Runtime::Current().Singleton<TopUIOrderState>();
}
} // namespace

void TopUIOrder::Add(engine::GameObject* ui) {
    if (!ui) return;
    auto* canvas = ui->GetComponent<engine::Canvas>();
    if (!canvas) return;
    auto& s = State();
    canvas->sortingOrder = s.order++;
    s.uis.insert(ui);
}

void TopUIOrder::Remove(const engine::GameObject* ui) {
    auto& s = State();
    s.uis.erase(ui);
    // Orders are not compacted while some remain.
    if (s.uis.empty()) s.order = 0;
}

int TopUIOrder::order() {
    return State().order;
}

const std::set<const engine::GameObject*>& TopUIOrder::uis() {
    return State().uis;
}

} // namespace game
