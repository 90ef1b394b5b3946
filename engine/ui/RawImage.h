#pragma once
// A graphic that draws a texture directly (a picture made at run time, a screenshot), showing
// the part of it given by uvRect.

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    TexturePtr texture;
    // The part of the texture shown, in texture coordinates (0..1, v downward from the top).
    Rect uvRect{0, 0, 1, 1};

    void Fields(FieldVisitor& v) override;

    void SetTexture(TexturePtr t);
    void SetUVRect(Rect r);
    TexturePtr mainTexture() const override { return texture; }
    // Sizes the rectangle to the shown part of the texture, one unit a pixel.
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;
    void CalculateLayoutInputHorizontal() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    const Texture* builtTexture_ = nullptr;
    Rect builtUv_;
    Color builtColor_;
};

} // namespace engine
