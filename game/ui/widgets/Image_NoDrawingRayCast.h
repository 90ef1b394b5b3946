#pragma once
// A graphic that draws nothing but takes hits over its whole rectangle: an invisible tap target.

#include "engine/ui/Graphic.h"

namespace game {

class Image_NoDrawingRayCast : public engine::Graphic {
protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

} // namespace game
