#pragma once
// The desktop window: shows the simulated device screen letterboxed in a resizable window, and
// turns the window's mouse, keys and state changes into the game's input and lifecycle calls.
//
// In the frame: events are pumped in the input step; the UI draws into a texture of the device
// size in its render hook, and the window shows that texture in a render hook registered after
// the UI's, so it always shows the frame just drawn.

#include "engine/platform/Letterbox.h"
#include "engine/render/SdlHandles.h"

#include <memory>
#include <string>

union SDL_Event;

namespace engine {

class RenderDevice;
class SdlRenderDevice;

class WindowHost {
    struct Key {
        explicit Key() = default;
    };

public:
    // Opens the window and makes it the UI's device. Null, with the reason in `error`, when there
    // is no display to open it on. Needs a running Runtime and must go before it.
    static std::unique_ptr<WindowHost> Open(const std::string& title, std::string& error);
    explicit WindowHost(Key);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    RenderDevice& device();
    SDL_Window* window() const { return window_.get(); }

    void PumpEvents();
    // One platform event, as the input step handles it.
    void HandleEvent(const SDL_Event& event);
    void Present();
    // Where the device screen is shown now, in the renderer's output pixels.
    Letterbox CurrentLetterbox() const;

private:
    struct VideoSubsystem {
        bool started = false;
        ~VideoSubsystem();
    };

    bool Start(const std::string& title, std::string& error);
    std::optional<Vector2> ToDevice(int windowX, int windowY, bool clamp) const;

    // Declared in the order they are built; freed in reverse.
    VideoSubsystem video_;
    SdlWindowPtr window_;
    SdlRendererPtr renderer_;
    std::unique_ptr<SdlRenderDevice> device_;
    RenderDevice* previousDevice_ = nullptr;
    int inputHook_ = 0, renderHook_ = 0;
    bool pressed_ = false;
    bool minimised_ = false;
};

} // namespace engine
