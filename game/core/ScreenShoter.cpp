/*
 * Reads back the last rendered frame, makes it opaque, pastes a picture over it and writes a PNG.
 * CaptureScreenShot gathers the pixels and the picture, SaveScreenShot checks, composes and writes
 * them, and Paste does the clipped copy. These steps are static and use no component state; the
 * component only registers itself as the instance.
 */
#include "game/core/ScreenShoter.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/assets/ImageCodec.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace game {

namespace {

struct ScreenShoterState {
    engine::Handle<ScreenShoter> instance;
};

} // namespace

ScreenShoter* ScreenShoter::instance() {
    return engine::Runtime::Current().Singleton<ScreenShoterState>().instance.Get();
}

void ScreenShoter::Awake() {
    engine::Runtime::Current().Singleton<ScreenShoterState>().instance = this;
    gameObject()->dontDestroyOnLoad = true;
}

engine::Task<std::optional<std::string>> ScreenShoter::CaptureScreenShot(engine::RenderDevice* device) {
    // The device pointer is used after this suspension, so a caller that passes one must keep it
    // alive until then.
    co_await engine::NextFrame();
    if (!device) device = engine::UISystem::Get().device();
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!device || !device->ReadPixels(rgba, width, height)) {
        engine::LogError("CaptureScreenShot: the renderer keeps no pixels of the last frame");
        co_return std::nullopt;
    }
    auto picture = engine::LoadAsset<engine::Texture>(PicturePath);
    if (!picture) {
        engine::LogError(std::string("CaptureScreenShot: cannot load ") + PicturePath);
        co_return std::nullopt;
    }
    co_return SaveScreenShot(rgba, width, height, *picture);
}

std::optional<std::string> ScreenShoter::SaveScreenShot(const std::vector<uint8_t>& rgba, int width,
                                                        int height, const engine::Texture& picture) {
    // The signs are checked first, as a negative size cast to size_t would turn huge. Four bytes
    // per pixel are required: 1280 by 720 needs 3686400.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        engine::LogError("SaveScreenShot: the frame holds no " + std::to_string(width) + " by " +
                         std::to_string(height) + " picture");
        return std::nullopt;
    }
    std::vector<uint8_t> pixels(rgba.begin(), rgba.begin() + static_cast<ptrdiff_t>(width) * height * 4);
    // A screenshot has no transparency.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    engine::Texture shot(width, height, std::move(pixels));
    // A 200 by 200 picture on a 1280 wide shot lands at left 540, top 300. A picture larger than
    // the space gives negative offsets, which Paste clips.
    Paste(shot, picture, (width - picture.width()) / 2, PictureBottom - picture.height());

    auto png = engine::EncodePng(shot);
    if (!png) return std::nullopt;
    auto path = engine::Runtime::Current().dataDir() / FileName;
    if (!engine::WriteFileAtomic(path, *png)) return std::nullopt;
    return path.string();
}

void ScreenShoter::Paste(engine::Texture& shot, const engine::Texture& picture, int left, int top) {
    // 64-bit bounds: offsets far outside must not wrap around into the picture.
    const int64_t x0 = std::max<int64_t>(0, left), y0 = std::max<int64_t>(0, top);
    // With left -20 and a 200 wide picture, x runs from 0 to 179 and the source columns from 20 to
    // 199.
    const int64_t x1 = std::min<int64_t>(shot.width(), int64_t{left} + picture.width());
    const int64_t y1 = std::min<int64_t>(shot.height(), int64_t{top} + picture.height());
    // No overlap leaves the shot untouched and unmarked.
    if (x0 >= x1 || y0 >= y1) return;
    auto& dst = shot.mutablePixels();
    const auto& src = picture.pixels();
    for (int64_t y = y0; y < y1; ++y)
        for (int64_t x = x0; x < x1; ++x) {
            size_t d = static_cast<size_t>((y * shot.width() + x) * 4);
            size_t s = static_cast<size_t>(((y - top) * picture.width() + (x - left)) * 4);
            // Colour is replaced, not blended, so even transparent source pixels overwrite the
            // frame.
            dst[d] = src[s];
            dst[d + 1] = src[s + 1];
            dst[d + 2] = src[s + 2];
        }
    shot.MarkChanged();
}

} // namespace game
