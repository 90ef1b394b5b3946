#pragma once
// Graphics with no look: EmptyGrapic draws nothing but still takes hits over its rectangle;
// UILinePoint marks a point of a drawn line for the editor and does nothing at run time.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace game {

class EmptyGrapic : public engine::Graphic {
protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

class UILinePoint : public engine::Component {
public:
    bool showGizmo = true;
    float gizmoSize = 0.1f;
    engine::Color gizmoColor{1, 0, 0, 0.5f};

    void Fields(engine::FieldVisitor& v) override {
        v.Field("showGizmo", showGizmo);
        v.Field("gizmoSize", gizmoSize);
        v.Field("gizmoColor", gizmoColor);
    }
};

} // namespace game
