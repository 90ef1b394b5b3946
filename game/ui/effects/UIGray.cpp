#include "game/ui/effects/UIGray.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

void UIGray::Fields(engine::FieldVisitor& v) {
    v.Field("grayMat", grayMat);
}

void UIGray::Update() {
    if (!found_) {
        ui = gameObject()->GetComponent<engine::Selectable>();
        if (!ui) return;
        found_ = true;
        old = !ui->interactable; // so the first pass applies
    }
    if (!ui || ui->interactable == old) return;
    old = ui->interactable;
    for (auto* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
        if (!old) {
            if (g->material != grayMat) own_[g] = g->material;
            g->material = grayMat;
        } else {
            // Never grayed by us: its material is its own.
            auto it = own_.find(g);
            if (it != own_.end())
                g->material = it->second;
            else if (g->material == grayMat)
                g->material = nullptr;
        }
        g->SetMaterialDirty();
    }
    if (old) own_.clear();
}

} // namespace game
