#pragma once
// The dim layer of a guide with a rectangular hole around its target, drawn as the bands around
// the hole. The hole follows the
// target (and its children) every frame; touches inside the target pass through to it when
// IsRaycast is set, all others are caught. Without an active target the layer dims and blocks
// the whole screen.

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/ui/Graphic.h"

namespace game {

class GuideMask : public engine::Graphic {
public:
    engine::Handle<engine::RectTransform> TargetItem;
    bool IsRaycast = false;
    // The hole, in the mask's own coordinates; a point for none.
    engine::Vector2 targetMin{}, targetMax{};

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;
    bool IsRaycastLocationValid(engine::Vector2 worldPoint) const override;

    // The target's bounding box with its children, in the mask's coordinates; a point at the
    // origin while there is no active target.
    void TrackTarget();

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    bool HasActiveTarget() const;
};

} // namespace game
