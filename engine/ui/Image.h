#pragma once
// A graphic that draws a sprite: stretched (Simple), 9-sliced by the sprite's border (Sliced),
// repeated (Tiled) or partly filled (Filled: a bar or a clock sweep).
//
// Plain writes to the fields below show up in the same frame: the layout pass compares them with
// what the mesh was built from. The setters do the same at once.

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values, by fill method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    SpritePtr sprite;
    Type type = Type::Simple;
    bool preserveAspect = false; // Simple and Filled: keep the sprite's shape inside the rectangle
    bool fillCenter = true;      // Sliced and Tiled: draw the middle part
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1; // 0..1
    bool fillClockwise = true;
    int fillOrigin = 0;
    // Sliced and Tiled: border and tile sizes are divided by it.
    float pixelsPerUnitMultiplier = 1;

    void Fields(FieldVisitor& v) override;

    void SetSprite(SpritePtr s);
    void SetType(Type t);
    void SetFillAmount(float amount);
    // Drawn instead of `sprite` while set (a button's sprite-swap states).
    const SpritePtr& overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(SpritePtr s);
    const SpritePtr& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite; }
    bool hasBorder() const { return activeSprite() && activeSprite()->hasBorder(); }

    TexturePtr mainTexture() const override;
    // UI units per sprite pixel.
    float unitsPerPixel() const;
    // Sizes the rectangle to the sprite (anchors drawn together first).
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;
    void CalculateLayoutInputHorizontal() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    struct MeshInputs {
        const Sprite* sprite = nullptr;
        Type type = Type::Simple;
        bool preserveAspect = false, fillCenter = true, fillClockwise = true;
        FillMethod fillMethod = FillMethod::Radial360;
        float fillAmount = 1, pixelsPerUnitMultiplier = 1;
        int fillOrigin = 0;
        Color color;
        bool operator==(const MeshInputs&) const = default;
    };
    MeshInputs CurrentInputs() const;
    Rect DrawingRect() const;
    void BuildSimple(VertexHelper& vh, Rect r);
    void BuildSliced(VertexHelper& vh, Rect r, bool tiled);
    void BuildFilled(VertexHelper& vh, Rect r);
    void BuildRadial(VertexHelper& vh, Rect r, Vector2 center, float startDegrees, float sweepDegrees);

    SpritePtr overrideSprite_;
    MeshInputs built_;
};

} // namespace engine
