#include "game/ui/widgets/OnlyOneClickButton.h"
#include "game/ui/window/ShowWithScale.h"
#include "game/ui/widgets/SizeButton.h"
#include "game/ui/widgets/UIEventListener.h"
#include "game/ui/window/UIManager.h"
#include "tests/game/ui/UiTestScene.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using game::OnlyOneClickButton;

namespace {

class ButtonsTest : public uitest::UiTestScene {
protected:
    OnlyOneClickButton* AddButton(const char* name, float x, int& clicks) {
        auto* go = GameObject::Create(name, gameUI());
        go->transform()->anchoredPosition = {x, 0};
        go->transform()->sizeDelta = {200, 80};
        go->AddComponent<Image>();
        auto* b = go->AddComponent<OnlyOneClickButton>();
        b->sound = ""; // no clip to load in these tests
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    // Waits `seconds` of real time, then taps.
    void TapAfter(GameObject* go, double seconds) {
        rt().RunFor(seconds);
        testsupport::Tap(go);
    }
};

TEST_F(ButtonsTest, OnlyTheFirstOfTwoButtonsPressedInOneFrameClicks) {
    int a = 0, b = 0;
    auto* first = AddButton("A", -150, a);
    auto* second = AddButton("B", 150, b);
    rt().RunFrame();
    Vector2 pa = testsupport::ScreenCenterOf(first->gameObject());
    Vector2 pb = testsupport::ScreenCenterOf(second->gameObject());
    testsupport::PointerDown(pa);
    testsupport::PointerUp(pa);
    testsupport::PointerDown(pb);
    testsupport::PointerUp(pb);
    rt().RunFrame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(first->canClick);
    EXPECT_FALSE(second->canClick); // its press never passed the guard
}

TEST_F(ButtonsTest, AButtonRestsHalfASecondAndEveryButtonAFifth) {
    int a = 0, b = 0;
    auto* first = AddButton("A", -150, a);
    auto* second = AddButton("B", 150, b);
    testsupport::Tap(first->gameObject());
    ASSERT_EQ(a, 1);
    TapAfter(first->gameObject(), 0.25); // this button still rests
    EXPECT_EQ(a, 1);
    testsupport::Tap(second->gameObject()); // ~0.3 s after the first click: accepted
    EXPECT_EQ(b, 1);
    TapAfter(second->gameObject(), 0.05); // every button rests 0.2 s after a click
    EXPECT_EQ(b, 1);
    TapAfter(first->gameObject(), 0.5);
    EXPECT_EQ(a, 2);
}

TEST_F(ButtonsTest, AFailingClickHandlerDoesNotLeaveTheButtonsDisabled) {
    int a = 0;
    auto* button = AddButton("A", 0, a);
    int scheduled = -1;
    button->onClick.AddListener([&] {
        // Both re-enables are already waiting when the click is raised.
        scheduled = Tweens::PlayingCount();
        throw std::runtime_error("handler failed");
    });
    int before = Tweens::PlayingCount();
    testsupport::Tap(button->gameObject());
    EXPECT_EQ(a, 1);
    EXPECT_EQ(scheduled, before + 2);
    TapAfter(button->gameObject(), 0.6);
    EXPECT_EQ(a, 2);
}

TEST_F(ButtonsTest, APressRefusedByTheGuardCannotClickOnALaterRelease) {
    int a = 0;
    auto* button = AddButton("A", 0, a);
    rt().RunFrame();
    Vector2 p = testsupport::ScreenCenterOf(button->gameObject());
    ASSERT_FALSE(game::UIManager::PreventMultiButtonClick(1)); // another click holds the guard
    testsupport::PointerDown(p);
    rt().RunFrame();
    EXPECT_FALSE(button->canClick);
    rt().RunFrames(3);
    testsupport::PointerUp(p);
    rt().RunFrame();
    EXPECT_EQ(a, 0);
}

TEST_F(ButtonsTest, ASizeButtonGrowsWhilePressedAndClicksSilentlyWithoutASound) {
    auto* go = GameObject::Create("Size", gameUI());
    go->transform()->sizeDelta = {120, 120};
    auto* size = go->AddComponent<game::SizeButton>();
    size->sound = "";
    int clicks = 0;
    size->onClick.AddListener([&] { ++clicks; });
    rt().RunFrames(2);
    Vector2 p = testsupport::ScreenCenterOf(go);
    testsupport::PointerDown(p);
    rt().RunFrame();
    EXPECT_EQ(go->transform()->localScale, (Vector3{1.1f, 1.1f, 1}));
    testsupport::PointerUp(p);
    rt().RunFrame();
    EXPECT_EQ(go->transform()->localScale, (Vector3{1, 1, 1}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonsTest, AListenerForwardsPointerEventsWithItsObjectUntilRemoved) {
    auto* go = GameObject::Create("Bg", gameUI());
    go->transform()->sizeDelta = {300, 300};
    go->AddComponent<Image>();
    game::UIEventListener::remove(go); // no listener yet: nothing happens
    EXPECT_EQ(go->GetComponent<game::UIEventListener>(), nullptr);

    auto* listener = game::UIEventListener::Get(go);
    EXPECT_EQ(game::UIEventListener::Get(go), listener);
    std::vector<std::string> seen;
    listener->onDown = [&](GameObject* o) { seen.push_back("down:" + o->name()); };
    listener->onUp = [&](GameObject* o) { seen.push_back("up:" + o->name()); };
    listener->onClick = [&](GameObject* o) { seen.push_back("click:" + o->name()); };
    testsupport::Tap(go);
    EXPECT_EQ(seen, (std::vector<std::string>{"down:Bg", "up:Bg", "click:Bg"}));

    game::UIEventListener::remove(go);
    seen.clear();
    testsupport::Tap(go);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(listener->onClick); // kept for when it is enabled again
    game::UIEventListener::Get(go);
    testsupport::Tap(go);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ButtonsTest, ShowWithScalePopsInEachTimeItIsShown) {
    auto* go = GameObject::Create("Pop", gameUI());
    go->SetActive(false);
    go->AddComponent<game::ShowWithScale>();
    for (int i = 0; i < 2; ++i) {
        go->SetActive(true);
        EXPECT_EQ(go->transform()->localScale, (Vector3{0.6f, 0.6f, 1}));
        rt().RunFor(0.6);
        EXPECT_EQ(go->transform()->localScale, (Vector3{1, 1, 1}));
        go->SetActive(false);
    }
}

} // namespace
