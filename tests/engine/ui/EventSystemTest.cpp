/*
 * Checks how touches turn into clicks, drags, selection and hover events in a small UI scene. A
 * test typically builds boxes and buttons, queues presses, moves and releases in screen pixels,
 * then runs a frame, in which the event system delivers what was queued. Handlers write into
 * counters or a journal held by the test, and the assertions read those afterwards. A frame
 * between press and release makes them separate steps; queued without one, they are handled
 * together.
 */
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiScene.h"

#include <string>
#include <vector>

using namespace engine;
using testsupport::PointerDown;
using testsupport::PointerMove;
using testsupport::PointerUp;
using testsupport::ScreenCenterOf;
using testsupport::Tap;

namespace {

class EventSystemTest : public uitest::UiScene {
protected:
    // Clicks are counted in the caller's variable, which the listener holds by reference, so that
    // variable must outlive the button's last click. Of two overlapping buttons the one made later
    // is on top.
    Button* MakeButton(const char* name, Vector2 pos, Vector2 size, int& clicks,
                       GameObject* parent = nullptr) {
        auto* b = AddBox(name, pos, size, parent)->AddComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    // Taps a point rather than an object, so it can also hit empty space. The first frame lets
    // objects made just before take their places; press and release then get a frame each.
    void TapAt(Vector2 px) {
        rt().RunFrame();
        PointerDown(px);
        rt().RunFrame();
        PointerUp(px);
        rt().RunFrame();
    }
};

// The lower button spans x from -100 to 100 and the upper one from -40 to 160, so they overlap
// only in part.
TEST_F(EventSystemTest, ClickReachesOnlyTheTopMostTarget) {
    int under = 0, over = 0;
    MakeButton("under", {0, 0}, {200, 100}, under);
    Button* top = MakeButton("over", {60, 0}, {200, 100}, over);

    EXPECT_TRUE(Tap(top->gameObject()));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    TapAt(Px({-80, 0})); // only the lower button is there
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    TapAt(Px({0, 300})); // nothing there
    EXPECT_EQ(over + under, 2);
}

// The label covers the button's centre and has no click handler of its own, so the click has to
// climb to its parent.
TEST_F(EventSystemTest, ClickOnAChildGraphicReachesTheButtonAbove) {
    int clicks = 0;
    Button* b = MakeButton("button", {0, 0}, {200, 100}, clicks);
    GameObject* label = AddBox("label", {0, 0}, {100, 40}, b->gameObject());
    EXPECT_TRUE(Tap(label));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, InputSwitchDropsTouchesAndCancelsAPress) {
    int clicks = 0;
    Button* b = MakeButton("button", {0, 0}, {200, 100}, clicks);
    GameObject* go = b->gameObject();
    Vector2 at = Px({0, 0});

    eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Tap(go);
    EXPECT_EQ(clicks, 0);
    eventSystem->SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), eventSystem);
    rt().RunFrames(3); // the blocked taps were dropped, not kept for later
    EXPECT_EQ(clicks, 0);

    // A press made while input was off cannot click once it is back on.
    eventSystem->SetEnabled(false);
    PointerDown(at);
    rt().RunFrame();
    // Input comes back before the release is queued, so the event system gets a release for which
    // it took no press.
    eventSystem->SetEnabled(true);
    PointerUp(at);
    rt().RunFrame();
    EXPECT_EQ(clicks, 0);

    // Switching off halfway through a press lets the button go without a click.
    PointerDown(at);
    rt().RunFrame();
    EXPECT_TRUE(b->IsPressed());
    eventSystem->SetEnabled(false);
    // Checked with no frame in between: the switch itself must cancel the press, not the next
    // frame's input.
    EXPECT_FALSE(b->IsPressed());
    eventSystem->SetEnabled(true);
    PointerUp(at);
    rt().RunFrame();
    EXPECT_EQ(clicks, 0);

    Tap(go);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HandlerThatSwitchesInputOffDropsTheRestOfTheFrame) {
    int first = 0, second = 0;
    Button* a = MakeButton("a", {0, 100}, {200, 100}, first);
    MakeButton("b", {0, -100}, {200, 100}, second);
    a->onClick.AddListener([this] { eventSystem->SetEnabled(false); });
    rt().RunFrame();
    // All four events go into one frame. The second one triggers the switch, so the two meant for
    // the other button are still waiting when input goes off.
    PointerDown(Px({0, 100}));
    PointerUp(Px({0, 100}));
    PointerDown(Px({0, -100}));
    PointerUp(Px({0, -100}));
    rt().RunFrame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    eventSystem->SetEnabled(true);
    rt().RunFrame();
    EXPECT_EQ(second, 0);
}

TEST_F(EventSystemTest, NonInteractableControlsTakeNoClick) {
    struct Case {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
        bool innerGroupIgnoresParents; // a second group between the outer one and the button
        int clicks;
    };
    // A button takes clicks only if it is interactable itself and no group that applies to it
    // forbids them. In the last row the outer group forbids them, but the inner one cuts off the
    // groups above, so the click counts.
    const Case cases[] = {
        {"interactable", true, true, false, 1},
        {"button not interactable", false, true, false, 0},
        {"under a non-interactable group", true, false, false, 0},
        {"inner group ignores the non-interactable one", true, false, true, 1},
    };
    // Made first and larger than the panel, this button lies under the button of every case and
    // would count a click that fell through.
    int below = 0;
    MakeButton("below", {0, 0}, {400, 400}, below);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* panel = AddRect("panel", {0, 0}, {300, 300});
        panel->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
        GameObject* parent = panel;
        if (c.innerGroupIgnoresParents) {
            parent = AddRect("inner", {0, 0}, {300, 300}, panel);
            parent->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
        }
        // The counter lives for one round only while the listener refers to it, so the panel is
        // destroyed, button included, before the round ends.
        int clicks = 0;
        Button* b = MakeButton("button", {0, 0}, {200, 100}, clicks, parent);
        b->interactable = c.buttonInteractable;
        Tap(b->gameObject());
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(b->currentSelectionState() == Selectable::SelectionState::Disabled, c.clicks == 0);
        Destroy(panel);
        rt().RunFrame();
    }
    EXPECT_EQ(below, 0); // a disabled button still covers what is under it
}

TEST_F(EventSystemTest, ReleaseElsewhereIsNoClick) {
    int clicksA = 0, clicksB = 0;
    Button* a = MakeButton("a", {-150, 0}, {200, 100}, clicksA);
    MakeButton("b", {150, 0}, {200, 100}, clicksB);
    rt().RunFrame();

    PointerDown(Px({-150, 0}));
    rt().RunFrame();
    PointerMove(Px({150, 0}));
    rt().RunFrame();
    EXPECT_TRUE(a->IsPressed()); // still held, though the finger is elsewhere
    PointerUp(Px({150, 0}));
    rt().RunFrame();
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);
    EXPECT_FALSE(a->IsPressed());

    // Nothing here drags, so wandering off and coming back still clicks.
    PointerDown(Px({-150, 0}));
    rt().RunFrame();
    PointerMove(Px({150, 0}));
    rt().RunFrame();
    // The release itself carries the position back over a, with no move before it, so the object
    // under the finger has to be worked out anew at the release.
    PointerUp(Px({-150, 0}));
    rt().RunFrame();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(EventSystemTest, DragOverAButtonInAScrollViewScrollsInsteadOfClicking) {
    GameObject* view = AddBox("view", {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = AddRect("content", {0, 0}, {400, 1200}, view);
    content->transform()->anchorMin = content->transform()->anchorMax = {0.5f, 1};
    content->transform()->pivot = {0.5f, 1};
    scroll->content = content->transform();
    int clicks = 0;
    Button* item = MakeButton("item", {0, -100}, {300, 100}, clicks, content);
    item->transform()->anchorMin = item->transform()->anchorMax = {0.5f, 1};

    // Six steps of 20 px pass the drag threshold, so the scroll view takes over the gesture and
    // the button lets go of its press without a click.
    testsupport::Drag(item->gameObject(), {0, -120}, 6);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(item->IsPressed());
    EXPECT_GT(content->transform()->anchoredPosition.y, 50);
    rt().RunFor(3);

    // Movement under the drag threshold is still a tap.
    testsupport::Drag(item->gameObject(), {0, -6}, 3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HandlerFailuresAreLoggedAndTheOthersStillRun) {
    LogCapture log;
    int clicks = 0;
    Button* b = MakeButton("button", {0, 0}, {200, 100}, clicks);
    Handle<GameObject> gone = GameObject::Create("gone");
    Destroy(gone.Get());
    rt().RunFrame();
    // Drops the counter added by MakeButton, so that the failing listener comes first and the
    // counting one has to run after it.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([gone] { gone->SetActive(false); });
    b->onClick.AddListener([&clicks] { ++clicks; });
    auto* trigger = b->gameObject()->AddComponent<EventTrigger>();
    trigger->AddListener(EventTriggerType::PointerDown,
                         [](PointerEventData&) { throw std::runtime_error("boom"); });

    Tap(b->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing object"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    Tap(b->gameObject());
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, EventsFollowThePointerInOrder) {
    std::vector<std::string> journal;
    auto record = [&journal](GameObject* go) {
        auto* t = go->AddComponent<EventTrigger>();
        const std::pair<EventTriggerType, const char*> kinds[] = {
            {EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
            {EventTriggerType::PointerDown, "down"},   {EventTriggerType::PointerUp, "up"},
            {EventTriggerType::PointerClick, "click"}, {EventTriggerType::BeginDrag, "begin"},
            {EventTriggerType::EndDrag, "end"},        {EventTriggerType::Drop, "drop"}};
        // A C++17 lambda can't capture a structured binding, so the word goes in through an
        // initialiser; as a std::string it can also be joined with +.
        for (auto [kind, word] : kinds)
            t->AddListener(kind, [&journal, go, w = std::string(word)](PointerEventData&) {
                journal.push_back(w + " " + go->name());
            });
    };
    GameObject* panel = AddBox("panel", {0, 0}, {500, 300});
    GameObject* a = AddBox("a", {-100, 0}, {100, 100}, panel);
    GameObject* b = AddBox("b", {100, 0}, {100, 100}, panel);
    record(panel);
    record(a);
    record(b);
    rt().RunFrame();

    PointerDown(Px({-100, 0}));
    rt().RunFrame();
    PointerMove(Px({-96, 0})); // under the drag threshold
    rt().RunFrame();
    PointerMove(Px({100, 0}));
    rt().RunFrame();
    PointerUp(Px({100, 0}));
    rt().RunFrame();

    // Enter and exit reach the ancestors too, while press, drag and drop go to one object, which
    // is why the panel has no down, begin or drop although it listens for them. No click appears,
    // as the press became a drag that ended over b.
    const std::vector<std::string> expected = {
        "enter a", "enter panel", "down a",                          // press: leaf first, then the ancestors
        "exit a",  "enter b",     "begin a",                         // the panel stays entered
        "up a",    "drop b",      "end a",   "exit b", "exit panel", // lifting the finger leaves all
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(EventSystemTest, DragThatEndsWhereItBeganIsNoClick) {
    // The trigger takes both the press and the drag, and the finger comes back before lifting.
    GameObject* go = AddBox("card", {0, 0}, {300, 300});
    auto* t = go->AddComponent<EventTrigger>();
    int clicks = 0, ends = 0;
    t->AddListener(EventTriggerType::PointerClick, [&clicks](PointerEventData&) { ++clicks; });
    t->AddListener(EventTriggerType::EndDrag, [&ends](PointerEventData&) { ++ends; });
    rt().RunFrame();
    PointerDown(Px({0, 0}));
    rt().RunFrame();
    // A move of 50 passes the drag threshold but stays on the card, which reaches to 150. Press
    // and release points are the same, so only the drag in between rules out the click.
    PointerMove(Px({50, 0}));
    rt().RunFrame();
    PointerUp(Px({0, 0}));
    rt().RunFrame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DoubleTapCountsClicks) {
    int clicks = 0;
    Button* b = MakeButton("button", {0, 0}, {200, 100}, clicks);
    std::vector<int> counts;
    b->gameObject()->AddComponent<EventTrigger>()->AddListener(
        EventTriggerType::PointerClick, [&counts](PointerEventData& e) { counts.push_back(e.clickCount); });
    Tap(b->gameObject());
    Tap(b->gameObject()); // three frames later: well within 0.3 s
    // Half a second is longer than the 0.3 s that join taps, so the third tap counts from 1 again.
    rt().RunFor(0.5);
    Tap(b->gameObject());
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST_F(EventSystemTest, PressSelectsAndPressingElsewhereDeselects) {
    int clicks = 0;
    Button* b = MakeButton("button", {0, 0}, {200, 100}, clicks);
    Tap(b->gameObject());
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), b->gameObject());
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Selected);
    TapAt(Px({0, 400}));
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
}

// The count is static, so it can be read while there is no current event system. Both presses
// queued before the frame show as 2, and the next frame brings the count back to 0.
TEST_F(EventSystemTest, BackPressesAreCountedForOneFrameEvenWithTouchesOff) {
    eventSystem->SetEnabled(false);
    Input::Get().PushBackKey();
    Input::Get().PushBackKey();
    rt().RunFrame();
    EXPECT_EQ(EventSystem::backPressed(), 2);
    rt().RunFrame();
    EXPECT_EQ(EventSystem::backPressed(), 0);
}

} // namespace
