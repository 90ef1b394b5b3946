/*
 * Maps an index to a sprite in a list and puts it on the image, clamping an index out of range.
 */
#include "game/ui/widgets/ImageGroupUI.h"

#include "engine/Log.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace game {

void ImageGroupUI::Fields(engine::FieldVisitor& v) {
    v.Field("image", image);
    v.Field("idxOffset", idxOffset);
    v.Field("images", images);
    v.Field("nativeSize", nativeSize);
}

void ImageGroupUI::SetImage(int idx) {
    // Widened so the subtraction cannot overflow. With idxOffset 1, index 3 picks images[2].
    const long long k = static_cast<long long>(idx) - idxOffset;
    const long long n = static_cast<long long>(images.size());
    if (k < 0 || k >= n) engine::LogError("imageGroup数组下标越界");
    // An empty list leaves the image as it is; clamping to n - 1 = -1 would be invalid.
    if (n == 0) return;
    SetImage(images[static_cast<size_t>(std::clamp(k, 0LL, n - 1))]);
}

void ImageGroupUI::SetImage(engine::SpritePtr sprite) {
    if (!image) return;
    image->sprite = std::move(sprite);
    image->SetVerticesDirty();
    if (nativeSize) image->SetNativeSize();
}

} // namespace game
