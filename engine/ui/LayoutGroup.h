#pragma once
// Base of the layout groups: padding, where the children sit when they do not fill the space,
// and the sizes the group reports to its own parent.

#include "engine/text/TextAnchor.h"
#include "engine/RectTransform.h"
#include "engine/ui/Layout.h"

#include <vector>

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};


class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Fields(FieldVisitor& v) override;

    float minWidth() const override { return totalMin_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    // The children the group arranges: active, and not taken out by a LayoutElement.
    std::vector<RectTransform*> RectChildren() const;

protected:
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return totalMin_[axis]; }
    float TotalPreferred(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexible(int axis) const { return totalFlexible_[axis]; }
    float Padding(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
    // 0 for left/top, 0.5 centre, 1 right/bottom.
    float AlignmentOnAxis(int axis) const;
    // Where content of this size starts (from the left or top edge), after padding and alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child from this rectangle's top-left corner, `pos` units in along the axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale = 1);
    static void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scale = 1);
    // A size fitter on this object sizes the rectangle before the children are placed in it.
    void FitSelf(int axis);

private:
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

// Children in a row or a column, each taking its preferred size, sharing out spare room by
// their flexible sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    void Fields(FieldVisitor& v) override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    float ChildScale(RectTransform* child, int axis) const;
};

} // namespace engine
