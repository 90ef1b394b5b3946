#pragma once
// Children side by side, left to right (right to left with reverseArrangement).

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override {
        FitSelf(0);
        SetChildrenAlongAxis(0, false);
    }
    void SetLayoutVertical() override {
        FitSelf(1);
        SetChildrenAlongAxis(1, false);
    }
};

} // namespace engine
