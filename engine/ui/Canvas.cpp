/*
 * Hands the fields of the canvas, its scaler and its group to a field visitor, and works out which
 * canvas is outermost above an object and how many screen pixels a logical unit takes.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

void Canvas::Fields(FieldVisitor& v) {
    v.Enum("renderMode", renderMode, {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    v.Field("overrideSorting", overrideSorting);
    v.Field("sortingOrder", sortingOrder);
}

void Canvas::Awake() { UISystem::Get(); }

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // The climb goes on past the first canvas it meets, so the topmost one wins.
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

void CanvasScaler::Fields(FieldVisitor& v) {
    v.Enum("uiScaleMode", uiScaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"});
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("scaleFactor", scaleFactor);
}

float CanvasScaler::ScaleFor(int w, int h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor;
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    // Blending the logarithms gives a weighted geometric mean: a 1280x1136 screen on a 640x1136
    // reference has lw 1 and lh 0, so a match of 0.5 yields 2^0.5, about 1.41.
    return std::pow(2.f, lw + (lh - lw) * matchWidthOrHeight);
}

void CanvasGroup::Fields(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

} // namespace engine
