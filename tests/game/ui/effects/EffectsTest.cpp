/*
 * Exercises small UI effects and list helpers under simulated time: breathing, swinging and
 * spinning transforms, components that remove or hide objects, a selectable scroll list and an
 * observable collection. Effects are built on inactive objects, configured and then activated, so
 * they wake with their final settings. Tests then advance time to points just before, inside or
 * after a phase and compare transforms or handles. Hiding an object is part of the contract for
 * several effects, since it must stop their motion.
 */
#include "game/ui/effects/AnimationAutoDestroyBehaviour.h"
#include "game/ui/effects/BreathEffect.h"
#include "game/ui/effects/Destoryer.h"
#include "game/ui/effects/DisactiveSetter.h"
#include "game/ui/lists/ListCollection.h"
#include "game/ui/effects/Rotate.h"
#include "game/ui/lists/SelectAbleItem.h"
#include "game/ui/effects/SwingEffect.h"
#include "game/ui/lists/UIScrollList.h"
#include "tests/game/ui/UiTestScene.h"

#include "engine/anim/AnimationComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class EffectsTest : public uitest::UiTestScene {
protected:
    EffectsTest() { engine::RegisterAnimationComponents(); }
    // An object built inactive, so its effect wakes with the settings below.
    template <class E, class Setup>
    E* Make(Setup setup) {
        GameObject* go = GameObject::Create("Effect", gameUI());
        go->SetActive(false);
        E* e = go->AddComponent<E>();
        setup(*e);
        go->SetActive(true);
        return e;
    }
};

TEST_F(EffectsTest, ABreathGrowsAfterASecondAndAHideResetsItsScaleAtOnce) {
    auto* breath = Make<game::BreathEffect>([](auto& e) { e.transform()->localScale = {2, 2, 1}; });
    // The peak is the starting scale plus 0.2 on each axis, not a multiple of it: 2 becomes 2.2
    // and 1 becomes 1.2.
    EXPECT_EQ(breath->endScale, (Vector3{2.2f, 2.2f, 1.2f}));
    rt().RunFor(0.9);
    EXPECT_EQ(breath->transform()->localScale, (Vector3{2, 2, 1})); // the 1 s delay
    // 1.5 s in total, which is half a second after the delay and still growing.
    rt().RunFor(0.6);
    EXPECT_GT(breath->transform()->localScale.x, 2);
    breath->gameObject()->SetActive(false); // during the grow phase
    // Hiding resets to a scale of 1, not to the object's own 2. The original scale returns on the
    // next show.
    EXPECT_EQ(breath->transform()->localScale, (Vector3{1, 1, 1}));
    EXPECT_FALSE(Tweens::IsTweening(breath->transform()));
    breath->gameObject()->SetActive(true);
    EXPECT_EQ(breath->transform()->localScale, (Vector3{2, 2, 1})); // from the scale taken at creation
    // Delay, growth and shrinking together take 3 s, so slightly later the scale is back at its
    // start.
    rt().RunFor(3.05);
    EXPECT_NEAR(breath->transform()->localScale.x, 2, 0.01); // one full 3 s cycle

    // Without AutoPlay the scale stays untouched until Play is called, which then goes through the
    // same 1 s delay.
    auto* still = Make<game::BreathEffect>([](auto& e) { e.AutoPlay = false; });
    rt().RunFor(2);
    EXPECT_EQ(still->transform()->localScale, (Vector3{1, 1, 1}));
    still->Play();
    rt().RunFor(1.5);
    EXPECT_GT(still->transform()->localScale.x, 1);
}

// The swing starts at one extreme, -5 degrees, and covers 10 degrees per leg. Unlike a breath, it
// keeps its current angle when hidden and doesn't return to a rest pose.
TEST_F(EffectsTest, ASwingGoesFiveDegreesEitherSideThreeSecondsALeg) {
    auto* swing = Make<game::SwingEffect>([](auto&) {});
    EXPECT_FLOAT_EQ(swing->transform()->localRotationZ, -5);
    rt().RunFor(3);
    EXPECT_NEAR(swing->transform()->localRotationZ, 5, 0.01);
    rt().RunFor(3);
    EXPECT_NEAR(swing->transform()->localRotationZ, -5, 0.01);
    // Half a leg, so the hide catches the swing between its extremes.
    rt().RunFor(1.5);
    swing->gameObject()->SetActive(false);
    float at = swing->transform()->localRotationZ;
    rt().RunFor(1);
    EXPECT_FLOAT_EQ(swing->transform()->localRotationZ, at); // stopped where it was
}

TEST_F(EffectsTest, ASpinTurnsAHundredDegreesASecondAndLeavesTheScaleToOthers) {
    auto* spin = Make<game::Rotate>([](auto& e) { e.transform()->sizeDelta = {100, 40}; });
    // The drawn width: the spin folds it, the object's scale stays its own.
    auto width = [&] {
        Vector2 c[4];
        spin->transform()->GetWorldCorners(c);
        return c[2].x - c[1].x;
    };
    rt().RunFrame();
    rt().RunFor(0.9);
    // 0.9 s at 100 degrees a second. Being 2 degrees off edge-on still leaves 100 * sin(2°), about
    // 3.5 units of width, which is why the next check allows 5.
    EXPECT_NEAR(spin->angle.y, 90, 2);
    EXPECT_NEAR(width(), 0, 5) << "edge-on";
    EXPECT_FLOAT_EQ(spin->transform()->localScale.x, 1);
    // A scale another effect sets holds while the spin goes on, and the fold applies to it.
    spin->transform()->localScale = {2, 2, 1};
    rt().RunFor(0.9); // 180 degrees: the back, mirrored
    EXPECT_FLOAT_EQ(spin->transform()->localScale.x, 2);
    // 100 units wide, doubled by the scale and turned by 180 degrees: 100 * 2 * cos(180°) = -200.
    EXPECT_NEAR(width(), -200, 10);
}

// Covers three ways an object goes away: destroyed on request, deactivated on request, and
// destroyed by itself after an animation. The first two must tolerate a missing target.
TEST_F(EffectsTest, SelfRemovingObjects) {
    auto* destroyer = Make<game::Destoryer>([](auto&) {});
    destroyer->ToDestory(); // nothing set: nothing happens
    GameObject* target = GameObject::Create("Target", gameUI());
    Handle<GameObject> handle(target);
    destroyer->opObject = target;
    destroyer->ToDestory();
    // Destruction takes effect with the frame, so the handle is checked after it.
    rt().RunFrame();
    EXPECT_FALSE(handle);

    auto* hider = Make<game::DisactiveSetter>([](auto&) {});
    hider->ToDisactive();
    GameObject* shown = GameObject::Create("Shown", gameUI());
    hider->ToDisactiveObject = shown;
    hider->ToDisactive();
    EXPECT_FALSE(shown->activeSelf());

    // Destroyed when its skeletal animation completes.
    GameObject* fx = GameObject::Create("Fx", gameUI());
    auto* anim = fx->AddComponent<SkeletonAnimation>();
    anim->AddClip("burst", 0.5f);
    fx->AddComponent<game::AnimationAutoDestroyBehaviour>();
    Handle<GameObject> fxHandle(fx);
    rt().RunFrame();
    anim->Play("burst");
    // The clip lasts 0.5 s: at 0.4 s the object must still exist, and at 0.6 s it must be gone.
    rt().RunFor(0.4);
    EXPECT_TRUE(fxHandle);
    rt().RunFor(0.2);
    EXPECT_FALSE(fxHandle);
}

// A selectable row that shows nothing.
class Row : public game::SelectAbleItem {};

// Builds a view, list and content tree by hand, then follows the selection through new data, an
// index past the end and an empty provider.
TEST_F(EffectsTest, TheScrollListSelectsItsFirstElementAndClearsTheSelectionForNoData) {
    ComponentRegistry::Get().Register<Row>("TestScrollRow");
    GameObject* view = GameObject::Create("View", gameUI());
    // Kept inactive until the scroll rect, toggle group and layout group are in place, so the list
    // wakes with its surroundings complete.
    view->SetActive(false);
    view->transform()->sizeDelta = {400, 300};
    view->AddComponent<ScrollRect>();
    GameObject* listGo = GameObject::Create("List", view);
    listGo->AddComponent<ToggleGroup>();
    GameObject* content = GameObject::Create("Content", listGo);
    content->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    view->GetComponent<ScrollRect>()->content = content->transform();
    auto* list = listGo->AddComponent<game::UIScrollList>();
    view->SetActive(true);
    GameObject* tmpl = GameObject::Create("Template", gameUI());
    tmpl->AddComponent<Row>();
    tmpl->AddComponent<LayoutElement>()->SetPreferredHeight(50);
    tmpl->SetActive(false);
    ASSERT_NE(list->layoutGroup(), nullptr);
    list->SetItemRender(tmpl);
    // The pitch of a row is its preferred height plus the layout spacing: 50 + 10 = 60.
    EXPECT_EQ(list->itemSpace(), 60);

    std::vector<game::ListObjectPtr> selected;
    list->OnSelect.AddListener([&](game::ListObjectPtr e) { selected.push_back(e); });
    auto a = game::MakeListValue(1), b = game::MakeListValue(2);
    list->SetDataProvider({a, b});
    // Setting the data selects the first element by itself and reports it exactly once.
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], a);
    ASSERT_EQ(list->items().size(), 2u);
    EXPECT_EQ(list->items()[1]->Data(), b);
    EXPECT_EQ(list->items()[1]->gameObject()->name(), "Item_1");
    EXPECT_EQ(list->SelectedIndex(), 0);
    list->SetSelectedIndex(2); // past the end: nothing
    EXPECT_EQ(list->SelectedIndex(), 0);
    list->SetSelectedIndex(1);
    EXPECT_EQ(list->SelectedItem(), b);

    list->SetDataProvider({});
    EXPECT_EQ(list->SelectedItem(), nullptr);

    // A template without a layout element: the set-up error, and the pitch stays.
    GameObject* bare = GameObject::Create("Bare", gameUI());
    bare->AddComponent<Row>();
    list->SetItemRender(bare);
    EXPECT_EQ(list->itemSpace(), 60);
}

// The event must fire once per change and never for a read. The contents go from [1] to [0, 1],
// [0, 5] and [7, 5].
TEST_F(EffectsTest, AListCollectionRaisesItsEventOnEachMutation) {
    game::ListCollection<int> list;
    int changes = 0;
    list.OnChange.AddListener([&](const game::ListCollection<int>* sender) {
        EXPECT_EQ(sender, &list);
        ++changes;
    });
    list.Add(1);
    list.Insert(0, 0);
    list.Set(1, 5);
    EXPECT_EQ(list.Get(1), 5);
    EXPECT_EQ(changes, 3);
    list[0] = 7; // the indexer's write
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(list.Get(0), 7);
    // The non-const indexer has to tell reads from writes, so it can't hand out a plain reference.
    // Naming the type int forces the read here.
    const int read = list[1]; // and its read
    const auto& frozen = list;
    // 5 + 7. Reading through a const collection doesn't raise the event either.
    EXPECT_EQ(read + frozen[0], 12);
    EXPECT_EQ(changes, 4);
    list.Clear();
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(list.empty());
}

} // namespace
