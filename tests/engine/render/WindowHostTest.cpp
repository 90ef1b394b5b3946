#include "engine/platform/WindowHost.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/RuntimeFixture.h"

#include <SDL.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class LifecycleProbe : public Component {
public:
    std::vector<std::string> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
};

// The real window host on SDL's windowless video driver: no display needed.
class RenderWindowHostTest : public testsupport::RuntimeTest {
protected:
    RenderWindowHostTest() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string error;
        host = WindowHost::Open("test", error);
        if (!host) return;
        // 1280x1136 shows the 640x1136 screen at its own size between two 320-pixel bars.
        SDL_SetWindowSize(host->window(), 1280, 1136);
        probe = GameObject::Create("probe")->AddComponent<LifecycleProbe>();
    }
    ~RenderWindowHostTest() override {
        host.reset();
        SDL_Quit();
    }
    void SetUp() override {
        if (!host) GTEST_SKIP() << "SDL's dummy video driver is not available";
    }

    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void WindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        Push(e);
    }
    void Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Push(e);
    }
    // The events the input step queued, taken by hand as the UI's event system would.
    std::vector<PointerInput> PumpPointers() {
        host->PumpEvents();
        return Input::Get().TakePointerEvents();
    }

    std::unique_ptr<WindowHost> host;
    LifecycleProbe* probe = nullptr;
};

TEST_F(RenderWindowHostTest, LetterboxFollowsTheWindowSize) {
    Letterbox box = host->CurrentLetterbox();
    EXPECT_EQ(box.x, 320);
    EXPECT_EQ(box.width, 640);
    SDL_SetWindowSize(host->window(), 320, 1000);
    host->PumpEvents();
    box = host->CurrentLetterbox();
    EXPECT_EQ(box.width, 320);
    EXPECT_EQ(box.height, 568);
    EXPECT_EQ(box.y, 216);
}

TEST_F(RenderWindowHostTest, MouseBecomesPointerInputInDevicePixels) {
    Mouse(SDL_MOUSEMOTION, 100, 500);    // on the left bar: dropped
    Mouse(SDL_MOUSEBUTTONDOWN, 330, 40); // inside
    Mouse(SDL_MOUSEMOTION, 600, 700);    // dragging inside
    Mouse(SDL_MOUSEBUTTONUP, 1200, 700); // released over the right bar: still ends the press
    Mouse(SDL_MOUSEBUTTONUP, 600, 700);  // no press to end
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);  // on a bar: no press
    Mouse(SDL_MOUSEBUTTONUP, 600, 700);  // ...so no release either
    Mouse(SDL_MOUSEBUTTONDOWN, 600, 700, SDL_BUTTON_RIGHT); // only the left button stands in for touch
    auto events = PumpPointers();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, PointerInput::Kind::Down);
    EXPECT_EQ(events[0].position, (Vector2{10, 40}));
    EXPECT_EQ(events[1].kind, PointerInput::Kind::Move);
    EXPECT_EQ(events[1].position, (Vector2{280, 700}));
    EXPECT_EQ(events[2].kind, PointerInput::Kind::Up);
    EXPECT_EQ(events[2].position, (Vector2{640, 700}));
}

TEST_F(RenderWindowHostTest, EventsArePumpedInTheFramesInputStep) {
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 568);
    Key(SDLK_ESCAPE);
    Key(SDLK_ESCAPE, true); // auto-repeat is not a second press
    Key(SDLK_a);
    std::vector<PointerInput> seen;
    int backs = 0;
    // A component reads input in Update, after the input step of the same frame.
    rt().AddPhaseHook(Phase::Animate, [&] {
        auto e = Input::Get().TakePointerEvents();
        seen.insert(seen.end(), e.begin(), e.end());
        backs += Input::Get().TakeBackKeyPresses();
    });
    rt().RunFrame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].position, (Vector2{320, 568}));
    EXPECT_EQ(backs, 1);
}

TEST_F(RenderWindowHostTest, WindowStateReachesTheGame) {
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED); // after an un-maximise: nothing was paused
    rt().RunFrame();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(rt().quitRequested());
}

TEST_F(RenderWindowHostTest, ClosingTheWindowQuits) {
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    rt().RunFrames(5);
    EXPECT_TRUE(rt().quitRequested());
    EXPECT_EQ(rt().time().frameCount, 1);
}

TEST_F(RenderWindowHostTest, TheUIDrawsTheDeviceScreenIntoTheWindow) {
    auto& screen = Screen::Get();
    screen.width = 320;
    screen.height = 480;
    ASSERT_EQ(UISystem::Get().device(), &host->device());
    UISystem::Get().clearColor = Color(1, 0, 0, 1);
    rt().RunFrame();
    rendertest::Frame f;
    ASSERT_TRUE(host->device().ReadPixels(f.rgba, f.width, f.height));
    EXPECT_EQ(f.width, 320);
    EXPECT_EQ(f.height, 480);
    EXPECT_EQ(f.At(160, 240), (rendertest::Rgba{255, 0, 0, 255}));
}

TEST_F(RenderWindowHostTest, ClosedHostGivesTheUIItsDeviceBack) {
    RenderDevice* own = &host->device();
    host.reset();
    EXPECT_NE(UISystem::Get().device(), own);
    EXPECT_NE(UISystem::Get().device(), nullptr);
    rt().RunFrame(); // no hook of the closed window is left to run
}

} // namespace
