/*
 * Measures and places the children of a row or column, one axis at a time (0 is x, 1 is y).
 * CalcAlongAxis gathers the children's sizes into the group's totals, and SetChildrenAlongAxis
 * reads those totals to share out the rectangle along the main axis, so measuring an axis has to
 * come before placing it. Both take their children from RectChildren and the sizes from
 * GetChildSizes, which keeps the two steps in agreement. Across the group each child is fitted by
 * itself; along it a running position moves on from child to child.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"

#include <algorithm>

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

void LayoutGroup::Fields(FieldVisitor& v) {
    v.Field("paddingLeft", padding.left);
    v.Field("paddingRight", padding.right);
    v.Field("paddingTop", padding.top);
    v.Field("paddingBottom", padding.bottom);
    v.Enum("childAlignment", childAlignment, kTextAnchorNames);
}

// Children waiting to be destroyed are left out at once, so the others close up without waiting
// for them to go.
std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (auto& ch : gameObject()->children())
        if (ch->activeInHierarchy() && !ch->IsDestroyPending() && !IgnoresLayout(ch.get()))
            out.push_back(ch->transform());
    return out;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// The anchor is read as a grid of three columns, numbered row by row: value 5 gives 5 % 3 = 2, so
// 1 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Width 100 with 10 of padding on each side and content of 40 leaves a surplus of 40, so centring
// starts at 10 + 20 = 30. A negative surplus is shared the same way: centred content that is too
// large sticks out on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + Padding(axis);
    float available = At(transform()->rect().size(), axis);
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// With both anchors on one point, sizeDelta is the child's plain size. It must be written before
// the position step, which reads it back.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale) {
    child->anchorMin = child->anchorMax = {0, 1};
    At(child->sizeDelta, axis) = size;
    SetChildPositionAlongAxis(child, axis, pos, scale);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scale) {
    child->anchorMin = child->anchorMax = {0, 1};
    // anchoredPosition places the pivot, so the pivot's share of the scaled size is added to the
    // near edge. Positions count downward but y points up: pos 10, size 40 and pivot.y 0.5 give
    // -10 - 20 = -30.
    float size = At(child->sizeDelta, axis);
    if (axis == 0)
        child->anchoredPosition.x = pos + size * child->pivot.x * scale;
    else
        child->anchoredPosition.y = -pos - size * (1 - child->pivot.y) * scale;
}

void LayoutGroup::FitSelf(int axis) {
    if (auto* fitter = gameObject()->GetComponent<ContentSizeFitter>();
        fitter && fitter->isActiveAndEnabled())
        fitter->Fit(axis == 0);
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v.Field("spacing", spacing);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childScaleWidth", childScaleWidth);
    v.Field("childScaleHeight", childScaleHeight);
    v.Field("reverseArrangement", reverseArrangement);
}

float HorizontalOrVerticalLayoutGroup::ChildScale(RectTransform* child, int axis) const {
    bool use = axis == 0 ? childScaleWidth : childScaleHeight;
    return use ? (axis == 0 ? child->localScale.x : child->localScale.y) : 1.f;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        // The child keeps its own size.
        min = preferred = At(child->sizeDelta, axis);
        flexible = 0;
    } else {
        LayoutSizes s = GetPrioritizedLayoutSizes(child->gameObject(), axis == 0);
        min = s.min;
        preferred = s.preferred;
        flexible = s.flexible;
    }
    // This holds for children that keep their own size too: they get a larger cell and are aligned
    // in it, not resized.
    if (expand) flexible = std::max(flexible, 1.f);
}

// A column (isVertical) adds up on axis 1 and takes the largest on axis 0; a row does the reverse.
// Totals start at the padding, which is all an empty group reports.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = Padding(axis);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // The group's main axis adds the children up; the other axis takes the largest.
    bool across = isVertical != (axis == 1);
    auto children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        float scale = ChildScale(child, axis);
        min *= scale;
        preferred *= scale;
        // Flexible is scaled as well because placing multiplies the whole child size, its flexible
        // part included, by the scale.
        flexible *= scale;
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a gap after itself, so the one after the last child is taken back.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = At(transform()->rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    auto children = RectChildren();
    // Measuring needs no such reversal, since sums and maxima do not depend on the order.
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    if (across) {
        float inner = size - Padding(axis);
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            float scale = ChildScale(child, axis);
            // A flexible child fills the inner space and others stop at their preferred size: with
            // 100 inside, no padding and preferred 60, the result is 60, or 100 once flexible is
            // above 0.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = StartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                float inCell = (required - At(child->sizeDelta, axis)) * alignment;
                SetChildPositionAlongAxis(child, axis, start + inCell * scale, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleShare = 0;
    // A surplus of 60 over a total flexible of 3 gives 20 a unit, so children of flexible 1 and 2
    // grow by 20 and 40.
    float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0)
            pos = StartOffset(axis, TotalPreferred(axis) - Padding(axis)); // nobody grows: align the row
        else if (TotalFlexible(axis) > 0)
            flexibleShare = surplus / TotalFlexible(axis);
    }
    // Short of room for every preferred size: sizes go from min towards preferred in proportion.
    float minToPreferred = 0;
    // Equal totals would divide by zero, so the factor stays 0 for them. Totals of 100 and 200 in
    // a size of 150 give 0.5, and a child of min 20 and preferred 60 then gets 40.
    if (TotalMin(axis) != TotalPreferred(axis))
        minToPreferred =
            std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.f, 1.f);

    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        float scale = ChildScale(child, axis);
        float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float inCell = (childSize - At(child->sizeDelta, axis)) * alignment;
            SetChildPositionAlongAxis(child, axis, pos + inCell, scale);
        }
        pos += childSize * scale + spacing;
    }
}

} // namespace engine
