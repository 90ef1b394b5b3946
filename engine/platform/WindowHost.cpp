/*
 * Runs a window that stands in for a device screen. Start builds the SDL video system, window,
 * renderer and render device in that order, makes the device the UI's, and hooks PumpEvents and
 * Present into the Runtime's phases. Pointer events go through ToDevice, which scales window units
 * to output pixels and then uses the letterbox to reach device pixels; Present uses the same
 * letterbox to draw, so taps land on what is shown. The destructor undoes all this in reverse.
 */
#include "engine/platform/WindowHost.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// Being the first member, this is destroyed after the window and renderer handles. `started` is
// set once the init succeeds, so a failed init is not matched by a quit.
WindowHost::VideoSubsystem::~VideoSubsystem() {
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The private Key lets make_unique reach the constructor while outsiders cannot. When Start fails,
// dropping `host` runs the destructor, which releases whatever had been built by then.
std::unique_ptr<WindowHost> WindowHost::Open(const std::string& title, std::string& error) {
    auto host = std::make_unique<WindowHost>(Key{});
    if (!host->Start(title, error)) return nullptr;
    return host;
}

WindowHost::WindowHost(Key) {}

WindowHost::~WindowHost() {
    // The hooks capture `this`, so they must leave the Runtime before the host dies; with no
    // Runtime there is nothing to unhook.
    if (Runtime::Exists()) {
        auto& rt = Runtime::Current();
        rt.RemovePhaseHook(inputHook_);
        rt.RemovePhaseHook(renderHook_);
        // Restores the earlier device only while ours is still set, so a device someone installed
        // later stays in place.
        if (rt.HasSingleton<UISystem>() && device_ && UISystem::Get().device() == device_.get())
            UISystem::Get().SetDevice(previousDevice_);
    }
    // The device's textures belong to the renderer, and the renderer draws to the window, so they
    // go in this order.
    device_.reset();
    renderer_.reset();
    window_.reset();
}

bool WindowHost::Start(const std::string& title, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    video_.started = true;
    // With no display SDL falls back to its windowless drivers; only take those when asked for.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL_GetHint also sees the environment variable of the same name, so a windowless driver can
    // be asked for from outside.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        error = "no display to open a window on";
        return false;
    }

    // A phone screen is taller than most desktops: start at a size that fits the usable area.
    const Screen& screen = Screen::Get();
    int w = screen.width, h = screen.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Leaves a tenth of the usable area free and never enlarges. A 1080x2400 screen on a
        // usable 1920x1040 gives min(1, 1.6, 0.39) = 0.39, so the window opens at 421x936.
        float fit = std::min({1.f, usable.w * 0.9f / w, usable.h * 0.9f / h});
        w = std::max(1, static_cast<int>(std::lround(w * fit)));
        h = std::max(1, static_cast<int>(std::lround(h * fit)));
    }
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    // The device renders into a texture, so target support is required here; the software renderer
    // is the fallback.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return false;
    }
    device_ = std::make_unique<SdlRenderDevice>(renderer_.get(), SdlRenderDevice::Target::Texture);

    auto& rt = Runtime::Current();
    auto& ui = UISystem::Get(); // exists before our render hook, so the UI draws before we present
    previousDevice_ = ui.device();
    ui.SetDevice(device_.get());
    inputHook_ = rt.AddPhaseHook(Phase::Input, [this] { PumpEvents(); });
    renderHook_ = rt.AddPhaseHook(Phase::Render, [this] { Present(); });
    return true;
}

// Open hands out a host only after Start succeeded, so `device_` is set.
RenderDevice& WindowHost::device() {
    return *device_;
}

// Computed afresh on each call, so a resized window or changed Screen needs no event handling
// here.
Letterbox WindowHost::CurrentLetterbox() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    const Screen& screen = Screen::Get();
    return Letterbox::Fit(ow, oh, screen.width, screen.height);
}

std::optional<Vector2> WindowHost::ToDevice(int windowX, int windowY, bool clamp) const {
    // Mouse positions come in window units, which differ from output pixels on a high-density display.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    if (ww <= 0 || wh <= 0) return std::nullopt;
    // Example: a 500x500 window with 1000x1000 output and a 1000x2000 device has its picture at x
    // 250, 500 wide. Mouse (250, 250) becomes output (500, 500), then device (500, 1000). Mouse
    // (100, 250) becomes output x 200, a bar: nothing unless clamped.
    Vector2 p{static_cast<float>(windowX) * ow / ww, static_cast<float>(windowY) * oh / wh};
    Letterbox box = CurrentLetterbox();
    if (clamp) return box.WindowToDeviceClamped(p);
    return box.WindowToDevice(p);
}

void WindowHost::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void WindowHost::HandleEvent(const SDL_Event& event) {
    auto& rt = Runtime::Current();
    auto& input = Input::Get();
    switch (event.type) {
    case SDL_QUIT:
        rt.Quit();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        if (auto p = ToDevice(event.button.x, event.button.y, false)) {
            // Remembers that a Down was sent. A press on a bar sends none, so its release is
            // ignored as well.
            pressed_ = true;
            input.PushPointer(PointerInput::Kind::Down, *p);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
        // A press always ends, even released over a bar, so nothing stays held down.
        pressed_ = false;
        input.PushPointer(PointerInput::Kind::Up, *ToDevice(event.button.x, event.button.y, true));
        break;
    case SDL_MOUSEMOTION:
        // Moves over a bar are dropped, even during a press.
        if (auto p = ToDevice(event.motion.x, event.motion.y, false))
            input.PushPointer(PointerInput::Kind::Move, *p);
        break;
    case SDL_KEYDOWN:
        // Holding the key down counts as one back press.
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) input.PushBackKey();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            rt.Quit();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            rt.SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            rt.SetFocused(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Pauses on the change to minimised, so a repeated event does not pause again.
            if (!minimised_) rt.SetPaused(true);
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // Restored also follows an un-maximise; only a minimised window was paused.
            if (minimised_) rt.SetPaused(false);
            minimised_ = false;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void WindowHost::Present() {
    // Back to the window itself, whole and unclipped; the black clear is what paints the bars.
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    if (SDL_Texture* frame = device_->frameTexture()) {
        Letterbox box = CurrentLetterbox();
        SDL_Rect to{box.x, box.y, box.width, box.height};
        SDL_RenderCopy(renderer_.get(), frame, nullptr, &to);
    }
    SDL_RenderPresent(renderer_.get());
}

} // namespace engine
