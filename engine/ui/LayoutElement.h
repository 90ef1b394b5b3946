#pragma once
// Overrides the sizes layout groups read for one object, or takes it out of their layout. A
// value below 0 is not set; a set value beats the object's other components (a graphic's own
// size) when its layoutPriority is higher.

#include "engine/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    int layoutPriority = 1;

    void Fields(FieldVisitor& v) override;

    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }

private:
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

// An object's sizes for layout: GetLayoutSizes, except that for each value the components of the
// highest layoutPriority that set it decide (the largest among them).
LayoutSizes GetPrioritizedLayoutSizes(GameObject* go, bool horizontal);
// Whether an enabled LayoutElement takes the object out of its parent's layout.
bool IgnoresLayout(const GameObject* go);

} // namespace engine
