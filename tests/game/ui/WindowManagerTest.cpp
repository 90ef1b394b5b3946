/*
 * Opens windows through the window manager on a real frame loop, from small window files written
 * here as JSON, and checks what the caller, the object tree and the input switch see. The fixture
 * registers the probe component and lays the files over the project's assets, so opening by path
 * runs the ordinary load. The probe counts its shows and keeps its argument, and its fields let a
 * file ask for a slow or failing show. Most tests start a task, run frames until it ends, then
 * read its result; the synchronous calls are checked without running a frame. The last tests cover
 * the touch block, the click guard and the top sorting orders on their own.
 */
#include "game/ui/DisableTouch.h"
#include "game/ui/IWindow.h"
#include "game/ui/OnShowAni.h"
#include "game/ui/TopUIOrder.h"
#include "game/ui/UIManager.h"
#include "game/ui/Windows.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/support/DeclaredWindows.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using game::UIManager;

namespace {

// A window that records how it was shown.
class ProbeWindow : public game::WindowBaseWithGrayBg {
public:
    bool gray = true;
    int showMs = 0;
    bool fail = false;
    int shows = 0;
    int lastArg = -1;

    // The names are the keys a window file sets under "fields"; a key left out keeps the member's
    // default, so kSlow sets gray and showMs and still does not fail.
    void Fields(FieldVisitor& v) override {
        v.Field("gray", gray);
        v.Field("showMs", showMs);
        v.Field("fail", fail);
    }
    bool IsShowGrayBG() const override { return gray; }
    // Not a coroutine itself: the count and the argument are recorded before the returned task can
    // wait or fail. The argument has to hold an int; another type throws std::bad_any_cast from
    // here.
    Task<void> OnShowAsync(std::any args) override {
        ++shows;
        if (args.has_value()) lastArg = std::any_cast<int>(args);
        return Show(showMs, fail, Handle<game::OnShowAni>(gameObject()->GetComponent<game::OnShowAni>()));
    }

private:
    // Static, with its inputs passed by value, so the coroutine frame owns them and nothing
    // touches the window object after the delay, even if it was destroyed meanwhile.
    static Task<void> Show(int ms, bool fail, Handle<game::OnShowAni> ani) {
        if (ms > 0) co_await Delay(ms);
        if (fail) throw std::runtime_error("show failed");
        // Without an OnShowAni there is no entrance to wait for, and the show ends here.
        if (!ani) co_return;
        auto entrance = ani->PlayOnShowAnimation();
        co_await entrance;
    }
};

// The panel's anchors span the whole parent and its sizeDelta is zero, so it is 480 by 400 like
// the dialog. Its Image gives the stacking test a graphic to compare with the background.
constexpr const char* kDialog = R"({"name": "Dialog", "rect": {"sizeDelta": [480, 400]},
  "components": [{"type": "ProbeWindow"}],
  "children": [{"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "Image"}]}]})";
// No window component at all, only an Image.
constexpr const char* kPlain = R"({"name": "Plain", "components": [{"type": "Image"}]})";
constexpr const char* kNoGray =
    R"({"name": "NoGray", "components": [{"type": "ProbeWindow", "fields": {"gray": false}}]})";
// At 60 frames a second, 500 ms take about 30 frames, well inside the 600 that Finish allows.
constexpr const char* kSlow = R"({"name": "Slow",
  "components": [{"type": "ProbeWindow", "fields": {"gray": false, "showMs": 500}}]})";
constexpr const char* kFailing =
    R"({"name": "Failing", "components": [{"type": "ProbeWindow", "fields": {"fail": true}}]})";

class WindowManagerTest : public uitest::UiTestScene {
protected:
    // The base class has already booted the runtime, so the component type is added to a live
    // registry. It must be there before a test opens a file that names it. The path "Test/Dialog"
    // given to the manager stands for "Assets/Res/UI/Test/Dialog.prefab" here.
    WindowManagerTest() {
        ComponentRegistry::Get().Register<ProbeWindow>("ProbeWindow");
        assets().AddWindow("Assets/Res/UI/Test/Dialog.prefab", kDialog);
        assets().AddWindow("Assets/Res/UI/Test/Plain.prefab", kPlain);
        assets().AddWindow("Assets/Res/UI/Test/NoGray.prefab", kNoGray);
        assets().AddWindow("Assets/Res/UI/Test/Slow.prefab", kSlow);
        assets().AddWindow("Assets/Res/UI/Test/Failing.prefab", kFailing);
    }
    // For windows expected to open: Result rethrows the failure of a faulted task, which would end
    // the test there.
    GameObject* Open(const std::string& path, std::any args = {}) {
        auto task = UIManager::ShowUI(path, std::move(args));
        EXPECT_TRUE(Finish(task));
        return task.Result();
    }
    // Looks at direct children only, which is where the manager puts the background; each match
    // adds 1.
    static int GrayChildren(GameObject* go) {
        int n = 0;
        for (auto& c : go->children())
            n += c->name() == "GrayBG";
        return n;
    }
};

TEST_F(WindowManagerTest, OpensByPathAwaitedWithTheGrayBackgroundBehindIt) {
    // The call does its first part at once: input is off before a single frame has run.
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
    // First child means drawn first, so the background lies under the window's own panel.
    GameObject* bg = w->GetChild(0);
    EXPECT_EQ(bg->name(), "GrayBG");
    EXPECT_EQ(bg->transform()->localScale, (Vector3{10, 10, 1}));
    EXPECT_TRUE(InputOn());
}

// The template argument is the type of the show argument. It has to be int here because the probe
// casts to int.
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
    testsupport::ExpectDeclaredWindowFiles<game::CommonWindows>(uitest::ProjectRoot());
}

TEST_F(WindowManagerTest, OpensSynchronouslyWithInputBackAtOnce) {
    // No frame runs in this test, so the name, argument and background must all be in place when
    // the call returns.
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
    // Three windows and nothing else: each background is a child of its window, so it moves and
    // dies with it.
    ASSERT_EQ(gameUI()->childCount(), 3); // no background left loose under the window parent
    EXPECT_EQ(gameUI()->GetChild(0), first);
    EXPECT_EQ(gameUI()->GetChild(1), second);
    EXPECT_EQ(gameUI()->GetChild(2), top);
    EXPECT_EQ(GrayChildren(first), 1);
    EXPECT_EQ(GrayChildren(second), 1);
    EXPECT_EQ(GrayChildren(top), 0);
    EXPECT_NE(first->GetChild(0), second->GetChild(0));

    // Depths are read after a frame has run. Parents draw before children and siblings in order,
    // which gives: first background, first panel, second background, second panel. The checks
    // compare the second with the third and the third with the fourth.
    rt().RunFrame();
    auto depth = [](GameObject* go) { return go->GetComponent<Graphic>()->depth; };
    // The second window's background covers the first window but not its own panel.
    EXPECT_LT(depth(first->FindChild("Panel")), depth(second->GetChild(0)));
    EXPECT_LT(depth(second->GetChild(0)), depth(second->FindChild("Panel")));
}

TEST_F(WindowManagerTest, ReShowingAPersistentWindowMovesItToTheTopWithoutASecondBackground) {
    GameObject* w = Open("Test/Dialog");
    w->SetActive(false);
    // Takes the last place under the window parent, so the next show has to move the hidden dialog
    // to get it on top.
    Open("Test/Plain");
    auto again = UIManager::ShowUI(w, 5);
    ASSERT_TRUE(Finish(again));
    EXPECT_EQ(again.Result(), w);
    EXPECT_TRUE(w->activeSelf());
    EXPECT_EQ(gameUI()->GetChild(gameUI()->childCount() - 1), w);
    EXPECT_EQ(GrayChildren(w), 1);
    EXPECT_EQ(w->GetChild(0)->name(), "GrayBG");
    // One show from Open and one from the second call, counted on the same component.
    EXPECT_EQ(w->GetComponent<ProbeWindow>()->shows, 2);

    // By component: the live one is shown again, a destroyed one is loaded afresh.
    Handle<ProbeWindow> instance = w->GetComponent<ProbeWindow>();
    auto byComponent = UIManager::ShowUI(instance, "Test/Dialog");
    ASSERT_TRUE(Finish(byComponent));
    EXPECT_EQ(byComponent.Result(), w);
    // The raw pointer is of no use once the object is destroyed; the handle can still be asked.
    Handle<GameObject> old = w;
    Destroy(w);
    // Destruction is carried out by the frame, so the handle is checked only after one has run.
    rt().RunFrame();
    ASSERT_TRUE(instance.IsDestroyed());
    auto fresh = UIManager::ShowUI(instance, "Test/Dialog");
    ASSERT_TRUE(Finish(fresh));
    ASSERT_NE(fresh.Result(), nullptr);
    EXPECT_TRUE(old.IsDestroyed());
    EXPECT_EQ(fresh.Result()->parent(), gameUI());
    // A count of 1 proves a new instance: the old component had already been shown three times.
    EXPECT_EQ(fresh.Result()->GetComponent<ProbeWindow>()->shows, 1);
}

TEST_F(WindowManagerTest, AMissingWindowFailsTheCallerAndSwitchesInputBackOn) {
    LogCapture log;
    int before = gameUI()->childCount();
    auto task = UIManager::ShowUI("Test/Missing");
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(task.IsFaulted());
    // The stored exception is rethrown when the result is read, while the synchronous call below
    // throws directly.
    EXPECT_THROW(task.Result(), std::runtime_error);
    EXPECT_TRUE(InputOn());
    EXPECT_THROW(UIManager::ShowUISync("Test/Missing"), std::runtime_error);
    EXPECT_TRUE(InputOn());
    // Neither failed opening leaves an object under the window parent.
    EXPECT_EQ(gameUI()->childCount(), before);
}

TEST_F(WindowManagerTest, AFailingShowReachesTheAwaitingCallerButOnlyTheLogWhenOpenedSynchronously) {
    auto task = UIManager::ShowUI("Test/Failing");
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(InputOn());

    // Nobody awaits the show step of a synchronous opening, so its exception ends in the log and
    // the caller still gets the window.
    LogCapture log;
    GameObject* w = UIManager::ShowUISync("Test/Failing");
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "show failed"));
}

TEST_F(WindowManagerTest, AnObjectThatIsNoWindowIsShownAsInstantiated) {
    auto task = UIManager::ShowUI("Test/Plain");
    ASSERT_TRUE(Finish(task));
    GameObject* w = task.Result();
    ASSERT_NE(w, nullptr);
    // The background belongs to window components, and this file has none.
    EXPECT_EQ(GrayChildren(w), 0);
    EXPECT_EQ(w->name(), "Plain");
}

TEST_F(WindowManagerTest, TouchesAreBlockedWhileAWindowShows) {
    auto* buttonGo = GameObject::Create("Behind", gameUI());
    buttonGo->transform()->sizeDelta = {200, 100};
    buttonGo->AddComponent<Image>();
    int clicks = 0;
    buttonGo->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    auto task = UIManager::ShowUI("Test/Slow"); // half a second of show step, no background
    // The slow window has no graphic that could catch the tap, so a count of 0 comes from input
    // being off.
    testsupport::Tap(buttonGo);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(InputOn());
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(InputOn());
    testsupport::Tap(buttonGo);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowManagerTest, InputBlocksAreNotCounted) {
    // Both blocks act on one switch. The first Dispose turns input on for everybody, so
    // overlapping blocks cannot rely on each other.
    game::DisableTouch a;
    game::DisableTouch b = root->DisableTouch();
    EXPECT_FALSE(InputOn());
    a.Dispose();
    EXPECT_TRUE(InputOn()); // although b is still open
    a.Dispose();
    b.Dispose();
    EXPECT_TRUE(InputOn());
}

TEST_F(WindowManagerTest, TheClickGuardLetsOneClickThroughPerFrame) {
    // False lets the click through and marks the frame as used; the same call then answers true
    // until the next frame.
    EXPECT_FALSE(UIManager::PreventMultiButtonClick(1));
    EXPECT_TRUE(UIManager::IsClicked());
    EXPECT_TRUE(UIManager::PreventMultiButtonClick(1));
    rt().RunFrame();
    EXPECT_FALSE(UIManager::IsClicked());
    EXPECT_FALSE(UIManager::PreventMultiButtonClick(1));
}

TEST_F(WindowManagerTest, TopOrdersGrowUntilTheLastHolderLeaves) {
    auto* a = GameObject::Create("A", gameUI());
    auto* b = GameObject::Create("B", gameUI());
    auto* plain = GameObject::Create("NoCanvas", gameUI());
    auto* ca = a->AddComponent<Canvas>();
    auto* cb = b->AddComponent<Canvas>();
    // The counter hands out 0, then 1, and stands at 2. Removing A does not lower it, so a later
    // holder still lands above B; it returns to 0 when B, the last holder, leaves.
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
