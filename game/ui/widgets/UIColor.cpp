#include "game/ui/widgets/UIColor.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

void UIColor::Awake() {
    canvasRenderer = gameObject()->GetComponent<engine::Graphic>();
}

void UIColor::LateUpdate() {
    if (!canvasRenderer || canvasRenderer->color == old) return;
    old = canvasRenderer->color;
    for (auto* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true))
        if (g != canvasRenderer.Get()) g->SetColor(old);
}

} // namespace game
