#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color32 Color32::From(Color c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void VertexHelper::AddQuad(const UIVertex corners[4]) {
    int start = currentVertCount();
    for (int i = 0; i < 4; ++i) verts_.push_back(corners[i]);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (int i : indices_) stream.push_back(verts_[static_cast<size_t>(i)]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    for (const auto& v : stream) {
        indices_.push_back(currentVertCount());
        verts_.push_back(v);
    }
}

} // namespace engine
