/*
 * Resizes the object's own rectangle, one axis at a time, to the minimum or preferred size that
 * its layout components report.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v.Enum("horizontalFit", horizontalFit, {"Unconstrained", "MinSize", "PreferredSize"});
    v.Enum("verticalFit", verticalFit, {"Unconstrained", "MinSize", "PreferredSize"});
}

void ContentSizeFitter::Fit(bool horizontal) {
    FitMode mode = horizontal ? horizontalFit : verticalFit;
    // Returns before measuring, so an unconstrained axis keeps the size it has.
    if (mode == FitMode::Unconstrained) return;
    LayoutSizes s = GetPrioritizedLayoutSizes(gameObject(), horizontal);
    transform()->SetSizeWithCurrentAnchors(horizontal, mode == FitMode::MinSize ? s.min : s.preferred);
}

} // namespace engine
