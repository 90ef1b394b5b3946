#pragma once
// Components that arrange their children (layout groups) or size their own rectangle (size
// fitters). Each layout pass first asks every controller for its sizes, children before
// parents, then lets each place its children, parents before children.

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

class LayoutController : public Component, public ILayoutElement {
public:
    // Place the children (or size this rectangle) from the sizes gathered before.
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}
    void SetDirty() { dirty = true; }
    bool dirty = true;
};

// The sizes of one element for layout: the largest its components report.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};
LayoutSizes GetLayoutSizes(GameObject* go, bool horizontal);

} // namespace engine
