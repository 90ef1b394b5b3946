#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/Event.h"
#include "tests/engine/ui/UiScene.h"

#include <string>
#include <vector>

using namespace engine;
using testsupport::Tap;

namespace {

class WidgetTest : public uitest::UiScene {};

TEST_F(WidgetTest, ColorTintFadesOverItsDurationOnUnscaledTime) {
    rt().time().timeScale = 0; // a paused game still shows its buttons pressing
    auto* b = AddBox("button", {0, 0}, {200, 100})->AddComponent<Button>();
    Graphic* target = b->gameObject()->GetComponent<Image>();
    ASSERT_EQ(b->targetGraphic.Get(), target);
    const float pressed = b->colors.pressedColor.r;
    rt().RunFrame();
    EXPECT_FLOAT_EQ(target->rendererColor.r, 1);

    testsupport::PointerDown(testsupport::ScreenCenterOf(b->gameObject()));
    rt().RunFrames(3); // half of 0.1 s
    EXPECT_NEAR(target->rendererColor.r, (1 + pressed) / 2, 1e-3);
    rt().RunFrames(3);
    EXPECT_FLOAT_EQ(target->rendererColor.r, pressed);
    rt().RunFrames(3);
    EXPECT_FLOAT_EQ(target->rendererColor.r, pressed);

    b->interactable = false;
    rt().RunFrames(7);
    EXPECT_EQ(target->rendererColor, b->colors.disabledColor);
    testsupport::PointerUp(testsupport::ScreenCenterOf(b->gameObject()));
    rt().RunFrame();

    // Switching the control off leaves its graphic untinted.
    b->SetEnabled(false);
    EXPECT_EQ(target->rendererColor, Color::White());
}

TEST_F(WidgetTest, SpriteSwapShowsEachStatesSprite) {
    auto tex = std::make_shared<Texture>(8, 8);
    auto normal = Sprite::Whole(tex), pressed = Sprite::Whole(tex), disabled = Sprite::Whole(tex);
    GameObject* go = AddBox("button", {0, 0}, {200, 100});
    auto* image = go->GetComponent<Image>();
    image->sprite = normal;
    auto* b = go->AddComponent<Button>();
    b->transition = Selectable::Transition::SpriteSwap;
    b->pressedSprite = pressed;
    b->disabledSprite = disabled;
    rt().RunFrame();

    testsupport::PointerDown(testsupport::ScreenCenterOf(go));
    rt().RunFrame();
    EXPECT_EQ(image->activeSprite(), pressed);
    EXPECT_EQ(image->mainTexture(), tex);
    testsupport::PointerUp(testsupport::ScreenCenterOf(go));
    rt().RunFrame();
    EXPECT_EQ(image->activeSprite(), normal); // selected, and no sprite of its own for that
    b->interactable = false;
    rt().RunFrame();
    EXPECT_EQ(image->activeSprite(), disabled);
    EXPECT_EQ(image->sprite, normal); // the image's own sprite is untouched
}

class WidgetToggleGroupTest : public uitest::UiScene {
protected:
    // Three toggles in a group, all off to begin with; their changes go to `journal`.
    void Build(bool allowSwitchOff) {
        group = AddRect("group", {0, 0}, {600, 200})->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            auto* t = AddBox(names[i], {-200.f + 200 * i, 0}, {150, 150}, group->gameObject())
                          ->AddComponent<Toggle>();
            t->graphic = AddBox("check", {0, 0}, {50, 50}, t->gameObject())->GetComponent<Image>();
            t->SetIsOnWithoutNotify(false);
            t->SetGroup(group);
            std::string name = names[i];
            t->onValueChanged.AddListener(
                [this, name](bool on) { journal.push_back(name + (on ? " on" : " off")); });
            toggles.push_back(t);
        }
    }
    std::string States() const {
        std::string s;
        for (Toggle* t : toggles)
            s += t->isOn() ? '1' : '0';
        return s;
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> journal;
};

TEST_F(WidgetToggleGroupTest, KeepsExactlyOneOn) {
    Build(false);
    rt().RunFrame(); // the group starts: none was on, so the first goes on
    EXPECT_EQ(States(), "100");
    EXPECT_EQ(journal, (std::vector<std::string>{"a on"}));
    journal.clear();

    Tap(toggles[1]->gameObject());
    EXPECT_EQ(States(), "010");
    EXPECT_EQ(journal, (std::vector<std::string>{"a off", "b on"}));
    EXPECT_EQ(toggles[0]->graphic->rendererColor.a, 0);
    EXPECT_EQ(toggles[1]->graphic->rendererColor.a, 1);
    journal.clear();

    Tap(toggles[1]->gameObject()); // the only one on cannot be switched off
    EXPECT_EQ(States(), "010");
    EXPECT_TRUE(journal.empty());
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(States(), "010");

    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), "001");
    EXPECT_TRUE(journal.empty());

    group->SetAllTogglesOff();
    EXPECT_EQ(States(), "000");
    EXPECT_EQ(journal, (std::vector<std::string>{"c off"}));
}

TEST_F(WidgetToggleGroupTest, AllowSwitchOffLetsTheLastOneGo) {
    Build(true);
    rt().RunFrame();
    EXPECT_EQ(States(), "000");
    Tap(toggles[2]->gameObject());
    EXPECT_EQ(States(), "001");
    Tap(toggles[2]->gameObject());
    EXPECT_EQ(States(), "000");
    EXPECT_EQ(journal, (std::vector<std::string>{"c on", "c off"}));
}

TEST_F(WidgetToggleGroupTest, ToggleThatJoinsOnTakesOverAndLeavingFreesTheGroup) {
    Build(false);
    rt().RunFrame();
    ASSERT_EQ(States(), "100");
    auto* late =
        AddBox("late", {0, -300}, {100, 100}, group->gameObject())->AddComponent<Toggle>(); // on by default
    late->SetGroup(group);
    EXPECT_EQ(States(), "000");
    EXPECT_TRUE(late->isOn());

    late->gameObject()->SetActive(false); // it leaves the group while on
    EXPECT_EQ(group->ActiveToggles().size(), 0u);
    toggles[0]->SetIsOn(true);
    late->gameObject()->SetActive(true); // and takes over again on its return
    EXPECT_EQ(States(), "000");
    EXPECT_EQ(group->GetFirstActiveToggle(), late);
}

TEST(UiEventTest, RaiseUsesTheListenersAsTheyStoodAndSurvivesFailures) {
    testsupport::TempDir dir;
    RuntimeOptions o;
    o.dataDir = dir.path();
    o.cacheDir = dir.path();
    Runtime rt(o);
    LogCapture log;

    Event<int> e;
    std::vector<std::string> calls;
    Event<int>::Id second = 0;
    e.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.RemoveListener(second); // still called this time
        e.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); }); // not this time
    });
    second = e.AddListener([&](int v) {
        calls.push_back("second " + std::to_string(v));
        throw MissingObjectError("gone");
    });
    e.AddListener([&](int v) { calls.push_back("third " + std::to_string(v)); });

    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "third 1"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gone"));
    calls.clear();
    e.RemoveAllListeners();
    e.Invoke(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(e.listenerCount(), 0);
}

} // namespace
