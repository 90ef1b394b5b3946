#pragma once
// A screenshot with the game's code picture pasted in, saved as a PNG in the data folder. The
// component's object outlives scene changes; the last one awake is the instance.

#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RenderDevice;
} // namespace engine

namespace game {

class ScreenShoter : public engine::Component {
public:
    static constexpr const char* PicturePath = "Assets/Res/UI/Common/qrcode.png";
    static constexpr const char* FileName = "screenshot.png";
    // The picture is centred across, with its lower edge this many rows below the top.
    static constexpr int PictureBottom = 500;

    static ScreenShoter* instance();
    void Awake() override;

    // After the current frame: the frame's pixels from `device` (the UI's device when none), the
    // picture pasted in, saved; yields the file's path, or none when a step fails (logged).
    static engine::Task<std::optional<std::string>> CaptureScreenShot(engine::RenderDevice* device = nullptr);

    // The RGBA frame as an opaque picture with `picture` pasted in, written to the data folder
    // (replacing the old shot); its path, or none (logged).
    static std::optional<std::string> SaveScreenShot(const std::vector<uint8_t>& rgba, int width, int height,
                                                     const engine::Texture& picture);

    // Copies the picture's colour into `shot` with its top-left corner at (left, top); only the
    // pixels that land inside `shot` are written, and the shot's alpha is left alone.
    static void Paste(engine::Texture& shot, const engine::Texture& picture, int left, int top);
};

} // namespace game
