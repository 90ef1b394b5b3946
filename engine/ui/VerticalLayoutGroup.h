#pragma once
// Children one below the other, top to bottom (bottom to top with reverseArrangement).

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override {
        FitSelf(0);
        SetChildrenAlongAxis(0, true);
    }
    void SetLayoutVertical() override {
        FitSelf(1);
        SetChildrenAlongAxis(1, true);
    }
};

} // namespace engine
