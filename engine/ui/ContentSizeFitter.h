#pragma once
// Sizes its own rectangle to what its components ask for (a layout group's children, a text's
// lines), per axis: the minimum or the preferred size.

#include "engine/ui/Layout.h"

namespace engine {

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fields(FieldVisitor& v) override;

    void SetLayoutHorizontal() override { Fit(true); }
    void SetLayoutVertical() override { Fit(false); }
    // Applies the fit of one axis now.
    void Fit(bool horizontal);
};

} // namespace engine
