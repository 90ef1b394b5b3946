/*
 * Drives UIManager through opening, re-showing and failing windows, using prefabs registered as
 * JSON text. Components on those prefabs record what their show step received, and the tests then
 * read the hierarchy, the gray background, the input state and the log. Windows built on
 * game::Window cover the checking of arguments, and the last tests cover DisableTouch, the click
 * guard and TopUIOrder. A task from ShowUI or Show has to be run with Finish before its Result()
 * is read, while the synchronous calls hand back the object directly.
 */
#include "game/ui/window/DisableTouch.h"
#include "game/ui/window/IWindow.h"
#include "game/ui/window/OnShowAni.h"
#include "game/ui/window/TopUIOrder.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/Window.h"
#include "game/ui/dialogs/Windows.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/support/DeclaredWindows.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using game::UIManager;

namespace {

// A window that records how it was shown: the manager's contract itself, below Window<Arg>, so it
// takes a number or nothing.
class ProbeWindow : public engine::Component, public game::IWindow {
public:
    // These three are set from the prefab's fields, so each prefab chooses its own background,
    // delay and failure.
    bool gray = true;
    int showMs = 0;
    bool fail = false;
    // A fresh instance starts at 0, so this count tells a re-show from a new load.
    int shows = 0;
    // Stays at -1 until a show brings an int.
    int lastArg = -1;

    // The names must match the keys under "fields" in the prefab texts below, or those values
    // would not reach the members.
    void Fields(FieldVisitor& v) override {
        v.Field("gray", gray);
        v.Field("showMs", showMs);
        v.Field("fail", fail);
    }
    bool IsShowGrayBG() const override { return gray; }
    // Counts before any delay or failure, so shows that are still running or that throw are
    // included. An argument that is not an int leaves lastArg as it was and does not fail the
    // show.
    Task<void> OnShowAsync(game::WindowArgs args) override {
        ++shows;
        if (const int* n = args.Get<int>()) lastArg = *n;
        return Show(showMs, fail, Handle<game::OnShowAni>(gameObject()->GetComponent<game::OnShowAni>()));
    }

private:
    // Static, with its inputs taken by value, so the coroutine does not touch this window after a
    // wait during which it may have been destroyed. The animation is held by a handle and looked
    // at only after the delay, and without one the show simply ends.
    static Task<void> Show(int ms, bool fail, Handle<game::OnShowAni> ani) {
        if (ms > 0) co_await Delay(ms);
        // Thrown inside the coroutine, so the error travels in the task and not out of the call to
        // OnShowAsync.
        if (fail) throw std::runtime_error("show failed");
        if (!ani) co_return;
        auto entrance = ani->PlayOnShowAnimation();
        co_await entrance;
    }
};

// Leaves the probe at its defaults, so it gets a gray background. The Image on the stretched Panel
// gives the draw order test a graphic of the window's own to compare with that background.
constexpr const char* kDialog = R"({"name": "Dialog", "rect": {"sizeDelta": [480, 400]},
  "components": [{"type": "ProbeWindow"}],
  "children": [{"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "Image"}]}]})";
// Has no window component at all, for the case of an object that the manager can only instantiate.
constexpr const char* kPlain = R"({"name": "Plain", "components": [{"type": "Image"}]})";
constexpr const char* kNoGray =
    R"({"name": "NoGray", "components": [{"type": "ProbeWindow", "fields": {"gray": false}}]})";
// The 500 ms show step keeps the opening unfinished long enough for a tap to fall inside it.
constexpr const char* kSlow = R"({"name": "Slow",
  "components": [{"type": "ProbeWindow", "fields": {"gray": false, "showMs": 500}}]})";
constexpr const char* kFailing =
    R"({"name": "Failing", "components": [{"type": "ProbeWindow", "fields": {"fail": true}}]})";

class WindowManagerTest : public uitest::UiTestScene {
protected:
    WindowManagerTest() {
        // The prefab texts name this component by string, so the name has to be registered before
        // one of them is opened.
        ComponentRegistry::Get().Register<ProbeWindow>("ProbeWindow");
        // Registered under the full asset path, while the tests open the same prefab by its short
        // form, "Test/Dialog".
        assets().AddWindow("Assets/Res/UI/Test/Dialog.prefab", kDialog);
        assets().AddWindow("Assets/Res/UI/Test/Plain.prefab", kPlain);
        assets().AddWindow("Assets/Res/UI/Test/NoGray.prefab", kNoGray);
        assets().AddWindow("Assets/Res/UI/Test/Slow.prefab", kSlow);
        assets().AddWindow("Assets/Res/UI/Test/Failing.prefab", kFailing);
    }
    // Runs the opening to its end. If the show failed, Result() throws here, so tests that expect
    // a failure call UIManager themselves.
    GameObject* Open(const std::string& path, game::WindowArgs args = {}) {
        auto task = UIManager::ShowUI(path, std::move(args));
        EXPECT_TRUE(Finish(task));
        return task.Result();
    }
    // Looks at direct children only and goes by name, so a result of 1 after a re-show means that
    // no second background was added.
    static int GrayChildren(GameObject* go) {
        int n = 0;
        for (auto& c : go->children())
            n += c->name() == "GrayBG";
        return n;
    }
};

TEST_F(WindowManagerTest, OpensByPathAwaitedWithTheGrayBackgroundBehindIt) {
    auto task = UIManager::ShowUI("Test/Dialog", 7);
    EXPECT_FALSE(InputOn()); // blocked while it loads
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(Finish(task));
    GameObject* w = task.Result();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name(), "Dialog"); // named like its file, no suffix
    EXPECT_EQ(w->parent(), gameUI());
    EXPECT_EQ(w->GetComponent<ProbeWindow>()->lastArg, 7);
    ASSERT_GT(w->childCount(), 0);
    // Child 0 is drawn before its siblings, which puts the background behind the window's own
    // content.
    GameObject* bg = w->GetChild(0);
    EXPECT_EQ(bg->name(), "GrayBG");
    EXPECT_EQ(bg->transform()->localScale, (Vector3{10, 10, 1}));
    EXPECT_TRUE(InputOn());
}

// Only a path and an argument type: the component on the prefab is still ProbeWindow, so a window
// can be opened by type without a component class behind that type.
struct TestDialog : game::WindowFile<int> {
    static constexpr std::string_view UIPATH = "Test/Dialog";
};
struct TestPlain : game::WindowFile<> {
    static constexpr std::string_view UIPATH = "Test/Plain";
};

TEST_F(WindowManagerTest, DeclaredWindowsOpenByTypeWithTheirArgument) {
    auto task = UIManager::Show<TestDialog>(9);
    ASSERT_TRUE(Finish(task));
    ASSERT_NE(task.Result(), nullptr);
    EXPECT_EQ(task.Result()->GetComponent<ProbeWindow>()->lastArg, 9);
    GameObject* plain = UIManager::ShowSync<TestPlain>();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name(), "Plain");
}

TEST_F(WindowManagerTest, EveryDeclaredCommonWindowHasItsFile) {
    // Looks under the project root, not among the prefabs registered by this fixture.
    testsupport::ExpectDeclaredWindowFiles<game::CommonWindows>(uitest::ProjectRoot());
}

TEST_F(WindowManagerTest, OpensSynchronouslyWithInputBackAtOnce) {
    // No frame is run between the call and the checks, so the argument, the background and the
    // input state must all be in place when the call returns.
    GameObject* w = UIManager::ShowUISync("Test/Dialog", 3);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(w->name(), "Dialog");
    EXPECT_EQ(w->GetComponent<ProbeWindow>()->lastArg, 3);
    EXPECT_EQ(w->GetChild(0)->name(), "GrayBG");
}

TEST_F(WindowManagerTest, StackedWindowsEachGetTheirOwnBackgroundDrawnAboveTheWindowBelow) {
    GameObject* first = Open("Test/Dialog");
    GameObject* second = Open("Test/Dialog");
    GameObject* top = Open("Test/NoGray");
    ASSERT_EQ(gameUI()->childCount(), 3); // no background left loose under the window parent
    EXPECT_EQ(gameUI()->GetChild(0), first);
    EXPECT_EQ(gameUI()->GetChild(1), second);
    EXPECT_EQ(gameUI()->GetChild(2), top);
    EXPECT_EQ(GrayChildren(first), 1);
    EXPECT_EQ(GrayChildren(second), 1);
    EXPECT_EQ(GrayChildren(top), 0);
    EXPECT_NE(first->GetChild(0), second->GetChild(0));

    // Depths are compared after a frame has run. A graphic with a larger depth is drawn later, and
    // so on top.
    rt().RunFrame();
    auto depth = [](GameObject* go) { return go->GetComponent<Graphic>()->depth; };
    // The second window's background covers the first window but not its own panel.
    EXPECT_LT(depth(first->FindChild("Panel")), depth(second->GetChild(0)));
    EXPECT_LT(depth(second->GetChild(0)), depth(second->FindChild("Panel")));
}

TEST_F(WindowManagerTest, ReShowingAPersistentWindowMovesItToTheTopWithoutASecondBackground) {
    GameObject* w = Open("Test/Dialog");
    // Hidden here and then covered by another window, so the re-show has to both activate it and
    // move it to the last place among its siblings.
    w->SetActive(false);
    Open("Test/Plain");
    auto again = UIManager::ShowUI(w, 5);
    ASSERT_TRUE(Finish(again));
    EXPECT_EQ(again.Result(), w);
    EXPECT_TRUE(w->activeSelf());
    EXPECT_EQ(gameUI()->GetChild(gameUI()->childCount() - 1), w);
    EXPECT_EQ(GrayChildren(w), 1);
    EXPECT_EQ(w->GetChild(0)->name(), "GrayBG");
    // One show from Open and one from the re-show, counted by the same component.
    EXPECT_EQ(w->GetComponent<ProbeWindow>()->shows, 2);

    // By component: the live one is shown again, a destroyed one is loaded afresh.
    Handle<ProbeWindow> instance = w->GetComponent<ProbeWindow>();
    auto byComponent = UIManager::ShowUI(instance, "Test/Dialog");
    ASSERT_TRUE(Finish(byComponent));
    EXPECT_EQ(byComponent.Result(), w);
    Handle<GameObject> old = w;
    Destroy(w);
    // The frame lets the destruction finish before the handle is asked about it.
    rt().RunFrame();
    ASSERT_TRUE(instance.IsDestroyed());
    auto fresh = UIManager::ShowUI(instance, "Test/Dialog");
    ASSERT_TRUE(Finish(fresh));
    ASSERT_NE(fresh.Result(), nullptr);
    EXPECT_TRUE(old.IsDestroyed());
    EXPECT_EQ(fresh.Result()->parent(), gameUI());
    // A count of 1 proves a new instance, since the old one had been shown more than once.
    EXPECT_EQ(fresh.Result()->GetComponent<ProbeWindow>()->shows, 1);
}

// Windows written on the base: what each show step got.
class CountWindow : public game::Window<int> {
public:
    static constexpr std::string_view UIPATH = "Test/Count";
    // Each show appends, so the list gives the number of shows, their order and what they carried.
    std::vector<int> shown;

protected:
    Task<void> OnShow(int n) override {
        shown.push_back(n);
        co_return;
    }
};

class MaybeWindow : public game::Window<std::optional<std::string>> {
public:
    static constexpr std::string_view UIPATH = "Test/Maybe";
    // Keeps the optional itself, so a show with no argument is recorded as nullopt and stays
    // distinct from an empty string.
    std::vector<std::optional<std::string>> shown;
    // Without this override a window on the base gets the gray background, as PlainWindow does.
    bool IsShowGrayBG() const override { return false; }

protected:
    Task<void> OnShow(std::optional<std::string> text) override {
        shown.push_back(std::move(text));
        co_return;
    }
};

class PlainWindow : public game::Window<> {
public:
    static constexpr std::string_view UIPATH = "Test/PlainWindow";
    int shows = 0;

protected:
    Task<void> OnShow() override {
        ++shows;
        co_return;
    }
};

// Adds prefabs whose components derive from game::Window, on top of those the parent fixture
// registers.
class WindowBaseTest : public WindowManagerTest {
protected:
    WindowBaseTest() {
        ComponentRegistry::Get().Register<CountWindow>("CountWindow");
        ComponentRegistry::Get().Register<MaybeWindow>("MaybeWindow");
        ComponentRegistry::Get().Register<PlainWindow>("PlainWindow");
        assets().AddWindow("Assets/Res/UI/Test/Count.prefab",
                           R"({"name": "Count", "components": [{"type": "CountWindow"}]})");
        assets().AddWindow("Assets/Res/UI/Test/Maybe.prefab",
                           R"({"name": "Maybe", "components": [{"type": "MaybeWindow"}]})");
        assets().AddWindow("Assets/Res/UI/Test/PlainWindow.prefab",
                           R"({"name": "PlainWindow", "components": [{"type": "PlainWindow"}]})");
    }
};

// The type must match exactly. A double is not narrowed to int, and a bare string is not wrapped
// into the optional that MaybeWindow declares. A mismatch faults the task with WrongWindowArgument
// and logs the window's name with the type it takes and what it was given, and input comes back
// on.
TEST_F(WindowBaseTest, AWrongArgumentFailsTheShowWithTheErrorLogged) {
    struct Case {
        const char* what;
        std::string path;
        game::WindowArgs args;
        const char* logged;
    } cases[] = {
        {"another kind", "Test/Count", std::string("seven"), "window Count takes int, was shown with std::"},
        {"none for a required one", "Test/Count", {}, "window Count takes int, was shown with nothing"},
        {"the value for its optional", "Test/Maybe", std::string("bare"),
         "window Maybe takes std::optional<"},
        {"one for none", "Test/PlainWindow", 3, "window PlainWindow takes nothing, was shown with int"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps an earlier case's message from satisfying a later
        // check.
        LogCapture log;
        auto task = UIManager::ShowUI(c.path, c.args);
        ASSERT_TRUE(Finish(task));
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_THROW(task.Result(), game::WrongWindowArgument);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_TRUE(InputOn());
    }
    // Opened at once, the failed show reaches the log and the show step never ran.
    LogCapture log;
    // The caller still gets the object although its show failed, so a non-null result does not
    // mean that the window was shown properly.
    GameObject* w = UIManager::ShowUISync("Test/Count", 2.5);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->GetComponent<CountWindow>()->shown.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "window Count takes int, was shown with double"));
}

TEST_F(WindowBaseTest, TheDeclaredArgumentReachesTheShowStepAndAnOptionalOneMayBeLeftOut) {
    auto count = UIManager::Show<CountWindow>(4);
    ASSERT_TRUE(Finish(count));
    EXPECT_EQ(count.Result()->GetComponent<CountWindow>()->shown, (std::vector<int>{4}));

    // Opened by type with nothing, by path with nothing, then shown again by object with and without.
    auto maybe = UIManager::Show<MaybeWindow>();
    ASSERT_TRUE(Finish(maybe));
    GameObject* w = maybe.Result();
    ASSERT_NE(w, nullptr);
    // The text is passed as the full optional type, because a plain std::string would be refused.
    auto again = UIManager::ShowUI(w, std::optional<std::string>("成语"));
    ASSERT_TRUE(Finish(again));
    auto bare = UIManager::ShowUI(w);
    ASSERT_TRUE(Finish(bare));
    EXPECT_FALSE(bare.IsFaulted());
    // Opening by path loads a second object, so its own list has one entry while the first
    // window's list stays at three.
    GameObject* byPath = UIManager::ShowUISync("Test/Maybe");
    EXPECT_EQ(w->GetComponent<MaybeWindow>()->shown,
              (std::vector<std::optional<std::string>>{std::nullopt, "成语", std::nullopt}));
    EXPECT_EQ(byPath->GetComponent<MaybeWindow>()->shown,
              (std::vector<std::optional<std::string>>{std::nullopt}));

    // A persistent window by its handle: shown again while it lives.
    Handle<CountWindow> live = count.Result()->GetComponent<CountWindow>();
    // With a live handle the same object receives the new argument, so its list goes from {4} to
    // {4, 5}.
    auto persistent = UIManager::Show<CountWindow>(live, 5);
    ASSERT_TRUE(Finish(persistent));
    EXPECT_EQ(persistent.Result(), count.Result());
    EXPECT_EQ(live->shown, (std::vector<int>{4, 5}));
}

TEST_F(WindowBaseTest, AWindowThatTakesNoneShowsWithNoneAndKeepsItsGrayBackground) {
    auto plain = UIManager::Show<PlainWindow>();
    ASSERT_TRUE(Finish(plain));
    GameObject* w = plain.Result();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetComponent<PlainWindow>()->shows, 1);
    EXPECT_EQ(GrayChildren(w), 1);
    Handle<PlainWindow> live = w->GetComponent<PlainWindow>();
    // The handle is live, so the same object is shown again: its count goes to 2 and its
    // background is reused.
    auto again = UIManager::Show<PlainWindow>(live);
    ASSERT_TRUE(Finish(again));
    EXPECT_EQ(live->shows, 2);
    EXPECT_EQ(GrayChildren(w), 1);
}

// For a path without a prefab the asynchronous call throws only at Result(), while the synchronous
// one throws from the call itself. Input is checked after each, since a block left behind by a
// failed load would leave the whole UI dead to touches.
TEST_F(WindowManagerTest, AMissingWindowFailsTheCallerAndSwitchesInputBackOn) {
    LogCapture log;
    // Compared again at the end, to show that neither failure left an object under the window
    // parent.
    int before = gameUI()->childCount();
    auto task = UIManager::ShowUI("Test/Missing");
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
    EXPECT_TRUE(InputOn());
    EXPECT_THROW(UIManager::ShowUISync("Test/Missing"), std::runtime_error);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(gameUI()->childCount(), before);
}

TEST_F(WindowManagerTest, AFailingShowReachesTheAwaitingCallerButOnlyTheLogWhenOpenedSynchronously) {
    auto task = UIManager::ShowUI("Test/Failing");
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(InputOn());

    LogCapture log;
    // No task reaches the caller here, so the exception cannot either: the object is returned and
    // the error goes to the log.
    GameObject* w = UIManager::ShowUISync("Test/Failing");
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "show failed"));
}

TEST_F(WindowManagerTest, AnObjectThatIsNoWindowIsShownAsInstantiated) {
    auto task = UIManager::ShowUI("Test/Plain");
    ASSERT_TRUE(Finish(task));
    GameObject* w = task.Result();
    ASSERT_NE(w, nullptr);
    // With no window component there is nothing to ask about a background, and none is added.
    EXPECT_EQ(GrayChildren(w), 0);
    EXPECT_EQ(w->name(), "Plain");
}

TEST_F(WindowManagerTest, TouchesAreBlockedWhileAWindowShows) {
    auto* buttonGo = GameObject::Create("Behind", gameUI());
    // The button needs an area and a graphic to be hit. The second tap, which does count, shows
    // that it was the block and not this setup that stopped the first.
    buttonGo->transform()->sizeDelta = {200, 100};
    buttonGo->AddComponent<Image>();
    int clicks = 0;
    buttonGo->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    auto task = UIManager::ShowUI("Test/Slow"); // half a second of show step, no background
    testsupport::Tap(buttonGo);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(InputOn());
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(InputOn());
    testsupport::Tap(buttonGo);
    EXPECT_EQ(clicks, 1);
}

// Input is a plain on/off switch, not a count of open blocks: closing the first one turns it on
// while the second is still held. Code that holds a block therefore cannot rely on input staying
// off once another holder closes its own. Disposing a second time leaves input on.
TEST_F(WindowManagerTest, InputBlocksAreNotCounted) {
    game::DisableTouch a;
    game::DisableTouch b = root->DisableTouch();
    EXPECT_FALSE(InputOn());
    a.Dispose();
    EXPECT_TRUE(InputOn()); // although b is still open
    a.Dispose();
    b.Dispose();
    EXPECT_TRUE(InputOn());
}

// A result of true means that the click is to be dropped. The first call in a frame returns false
// and marks the frame as clicked, later calls return true, and the next frame clears the mark.
TEST_F(WindowManagerTest, TheClickGuardLetsOneClickThroughPerFrame) {
    EXPECT_FALSE(UIManager::PreventMultiButtonClick(1));
    EXPECT_TRUE(UIManager::IsClicked());
    EXPECT_TRUE(UIManager::PreventMultiButtonClick(1));
    rt().RunFrame();
    EXPECT_FALSE(UIManager::IsClicked());
    EXPECT_FALSE(UIManager::PreventMultiButtonClick(1));
}

// Orders come from a running counter: a gets 0, b gets 1, and the counter stands at 2. The object
// without a canvas uses up no number, or b would have got 2. Removing a leaves the counter at 2,
// so a newcomer cannot collide with b, and only the last removal brings it back to 0. The counter
// is reached through static calls, so both holders are removed before the test ends.
TEST_F(WindowManagerTest, TopOrdersGrowUntilTheLastHolderLeaves) {
    auto* a = GameObject::Create("A", gameUI());
    auto* b = GameObject::Create("B", gameUI());
    auto* plain = GameObject::Create("NoCanvas", gameUI());
    auto* ca = a->AddComponent<Canvas>();
    auto* cb = b->AddComponent<Canvas>();
    game::TopUIOrder::Add(a);
    game::TopUIOrder::Add(plain); // no canvas: left alone
    game::TopUIOrder::Add(b);
    EXPECT_EQ(ca->sortingOrder, 0);
    EXPECT_EQ(cb->sortingOrder, 1);
    game::TopUIOrder::Remove(a);
    EXPECT_EQ(game::TopUIOrder::order(), 2);
    game::TopUIOrder::Remove(b);
    EXPECT_EQ(game::TopUIOrder::order(), 0);
}

} // namespace
