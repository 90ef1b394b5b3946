#pragma once
// The mesh of one UI graphic: vertices and triangles, in the graphic's local space.

#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
};

class VertexHelper {
public:
    void Clear() {
        verts_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddVert(Vector3 pos, Color32 color, Vector2 uv0, Vector2 uv1 = {}) { verts_.push_back({pos, color, uv0, uv1}); }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Four corners in the order top-left, top-right, bottom-right, bottom-left: two triangles
    // whose stream reads top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
    void AddQuad(const UIVertex corners[4]);
    // Six vertices per quad, three per triangle, in index order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Replaces nothing: appends triangles from a stream of three vertices each.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<int>& indices() const { return indices_; }
    std::vector<UIVertex>& mutableVertices() { return verts_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

} // namespace engine
