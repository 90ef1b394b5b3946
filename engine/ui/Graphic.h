#pragma once
// Base of everything the UI draws: a colour, a material, a mesh built in local space when
// something changed, and a rectangle that takes part in hit tests.

#include "engine/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/VertexHelper.h"

#include <functional>
#include <vector>

namespace engine {

class Canvas;

// Preferred sizes for layout groups and size fitters.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return 0; }
    virtual float minHeight() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Called before the sizes are read in a layout pass.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
};

class Graphic : public Component, public ILayoutElement {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    MaterialPtr material;  // none: the default material

    // A colour multiplied into the vertices at draw time, as a canvas renderer would.
    Color rendererColor = Color::White();

    void Fields(FieldVisitor& v) override;

    virtual TexturePtr mainTexture() const { return nullptr; }  // none draws plain colour

    void SetVerticesDirty();
    void SetMaterialDirty() { SetVerticesDirty(); }
    void SetColor(Color c) {
        color = c;
        SetVerticesDirty();
    }
    // Runs whenever the mesh is marked for a rebuild (text, font or layout changed).
    int RegisterDirtyVerticesCallback(std::function<void()> fn);
    void UnregisterDirtyVerticesCallback(int id);

    // The mesh in local space, rebuilt when marked or when the rectangle changed size.
    const VertexHelper& GetMesh();
    bool verticesDirty() const { return dirty_; }

    // Whether a point (world space) inside the rectangle counts as a hit.
    virtual bool IsRaycastLocationValid(Vector2 /*worldPoint*/) const { return true; }

    Canvas* canvas() const;
    // Position in the last draw pass; later graphics draw above earlier ones.
    int depth = -1;

    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }

protected:
    // Builds the mesh; the default fills the rectangle with the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    VertexHelper mesh_;
    bool dirty_ = true;
    Vector2 lastSize_{-1, -1};
    Vector2 lastPivot_{-1, -1};
    std::vector<std::pair<int, std::function<void()>>> dirtyCallbacks_;
    int nextCallbackId_ = 1;
};

// Changes a graphic's mesh after it was built (outlines, shadows): every one on the object runs.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

} // namespace engine
