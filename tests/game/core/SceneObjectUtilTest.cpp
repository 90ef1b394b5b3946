/*
 * Checks SceneObjectUtil's helpers for finding, creating, copying, placing and destroying scene
 * objects, and ShaderManager's material effects on a tree of graphics. Most tests build a small
 * hierarchy, call one helper and inspect the objects straight away. A frame is run where
 * destruction, canvas setup or touch input has to take effect. Inactive objects appear in many of
 * the trees because some helpers must reach them while others must pass them over.
 * SceneScreenPlacementTest adds a canvas of known size, so that rects can be given in screen
 * pixels.
 */
#include "game/core/SceneObjectUtil.h"
#include "game/core/GameUtil.h"
#include "game/core/ShaderManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Graphic;
using engine::Vector2;
using game::SceneObjectUtil;

class SceneObjectUtilTest : public testsupport::RuntimeTest {};

// Carries no data. Its type name matters, though, because AddChild uses that as the default object
// name.
struct Marker : engine::Component {};

TEST_F(SceneObjectUtilTest, FindChildSearchesDepthFirstButLooksUpPathsOnlyUnderTheParent) {
    // root { a { x { y } }, b { x, c } }
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* ax = GameObject::Create("x", a);
    GameObject* axy = GameObject::Create("y", ax);
    // Two objects are called x. The branch under a was created first, so a search from root meets
    // ax before bx, and only a search from b, or a path, answers bx.
    GameObject* b = GameObject::Create("b", root);
    GameObject* bx = GameObject::Create("x", b);
    GameObject* bc = GameObject::Create("c", b);
    a->SetActive(false); // inactive objects are searched too

    struct Case {
        GameObject* parent;
        std::string_view name;
        GameObject* expected;
    };
    // A plain name may match the starting object itself or something at any depth. A path has to
    // begin directly below the parent, so "a/x/y" is found from root while "x/y" is not, even
    // though that chain exists under a.
    const Case cases[] = {
        {root, "x", ax},
        {root, "c", bc},
        {root, "root", root},
        {b, "x", bx},
        {root, "b/x", bx},
        {root, "a/x/y", axy},
        {root, "x/y", nullptr}, // a path is not searched
                                // for deeper
        {root, "nope", nullptr},
        {nullptr, "x", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SceneObjectUtil::FindChild(c.parent, c.name), c.expected) << c.name;
    // The transform overload answers a transform, not the object that carries it.
    EXPECT_EQ(SceneObjectUtil::FindChild(root->transform(), "y"), axy->transform());
    EXPECT_EQ(SceneObjectUtil::FindChild(static_cast<engine::RectTransform*>(nullptr), "y"), nullptr);
}

TEST_F(SceneObjectUtilTest, ComponentSearches) {
    GameObject* root = GameObject::Create("root");
    GameObject* plain = GameObject::Create("plain", root);
    GameObject* hidden = GameObject::Create("hidden", root);
    GameObject* shown = GameObject::Create("shown", root);
    // The hidden marker is first in child order, so a search that ignored the active state would
    // answer it instead of the shown one.
    auto* hiddenMarker = hidden->AddComponent<Marker>();
    auto* shownMarker = shown->AddComponent<Marker>();
    hidden->SetActive(false);

    // A named child answers its own component, even none; no name or no such child searches.
    EXPECT_EQ(SceneObjectUtil::FindChildComponent<Marker>(root, "plain"), nullptr);
    // Looking up by name reaches an inactive child. The fallback search used for a missing name
    // skips inactive ones, which is why the next line answers the shown marker.
    EXPECT_EQ(SceneObjectUtil::FindChildComponent<Marker>(root, "hidden"), hiddenMarker);
    EXPECT_EQ(SceneObjectUtil::FindChildComponent<Marker>(root, "missing"), shownMarker);
    EXPECT_EQ(SceneObjectUtil::FindChildComponent<Marker>(root), shownMarker);
    EXPECT_EQ(SceneObjectUtil::FindChildComponent<Marker>(nullptr, "plain"), nullptr);
    EXPECT_EQ(SceneObjectUtil::FindChildComponentByPath<Marker>(root, "hidden"), hiddenMarker);
    // The path variant finds the child and answers that it has no Marker. It does not go on to the
    // sibling that has one.
    EXPECT_EQ(SceneObjectUtil::FindChildComponentByPath<Marker>(root, "plain"), nullptr);
    EXPECT_EQ(SceneObjectUtil::FindChildComponentByPath<Marker>(plain, "x/y"), nullptr);

    EXPECT_EQ(SceneObjectUtil::FindSceneComponent<Marker>("hidden"), hiddenMarker);
    engine::Destroy(hidden);
    // No frame has run since Destroy, so the object still exists, but the scene search already
    // leaves it out.
    EXPECT_EQ(SceneObjectUtil::FindSceneComponent<Marker>("hidden"), nullptr);
    EXPECT_EQ(SceneObjectUtil::FindSceneComponent<Marker>("shown"), shownMarker);
}

TEST_F(SceneObjectUtilTest, DestroyObjectDropsMaterialsDetachesAndDestroys) {
    SceneObjectUtil::DestroyObject(nullptr);

    GameObject* parent = GameObject::Create("parent");
    GameObject* obj = GameObject::Create("obj", parent);
    GameObject* inner = GameObject::Create("inner", obj);
    auto* g1 = obj->AddComponent<Graphic>();
    auto* g2 = inner->AddComponent<engine::Image>();
    // One material is shared by an outer and an inner graphic. Each graphic holds its own
    // reference, so clearing one does not clear the other and the cleanup must visit both.
    g1->material = g2->material = std::make_shared<engine::Material>();
    g2->sprite = std::make_shared<engine::Sprite>();
    // With the inner object off, the checks on g2 also show that the cleanup walks into inactive
    // children.
    inner->SetActive(false);
    engine::Handle<GameObject> handle(obj);

    SceneObjectUtil::DestroyObject(obj);
    // The raw pointers can still be read because the objects last until the frame runs. Dropping
    // materials, switching off and detaching have all happened already.
    EXPECT_EQ(g1->material, nullptr);
    EXPECT_EQ(g2->material, nullptr);
    EXPECT_EQ(g2->sprite, nullptr);
    EXPECT_FALSE(obj->activeSelf());
    // This differs from GameUtil::DestroySceneObject, which leaves the child listed under its
    // parent until the frame ends.
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(obj->parent(), nullptr);
    rt().RunFrame();
    EXPECT_TRUE(handle.IsDestroyed());
}

TEST_F(SceneObjectUtilTest, CopyTransformCopiesRectFieldsAndWorldRotation) {
    GameObject* p1 = GameObject::Create("p1");
    GameObject* p2 = GameObject::Create("p2");
    // The parents are turned differently, so copying the local angle as it is would give 15 and a
    // visibly different direction.
    p1->transform()->localRotationZ = 30;
    p2->transform()->localRotationZ = -10;
    GameObject* from = GameObject::Create("from", p1);
    GameObject* to = GameObject::Create("to", p2);
    auto* f = from->transform();
    // Every field gets a value of its own, so one that is skipped or mixed up with another shows
    // in the checks below.
    f->anchorMin = {0.1f, 0.2f};
    f->anchorMax = {0.8f, 0.9f};
    f->pivot = {0, 1};
    f->sizeDelta = {-12, 7};
    f->anchoredPosition = {33, -4};
    f->positionZ = 3;
    f->localScale = {2, 0.5f, 1};
    f->localRotationZ = 15;

    SceneObjectUtil::CopyTransform(from, to);
    auto* t = to->transform();
    EXPECT_EQ(t->anchorMin, f->anchorMin);
    EXPECT_EQ(t->anchorMax, f->anchorMax);
    EXPECT_EQ(t->pivot, f->pivot);
    EXPECT_EQ(t->sizeDelta, f->sizeDelta);
    EXPECT_EQ(t->anchoredPosition, f->anchoredPosition);
    EXPECT_EQ(t->positionZ, 3);
    EXPECT_EQ(t->localScale, f->localScale);
    // Same direction in the world: 30 + 15 = -10 + 55.
    EXPECT_FLOAT_EQ(t->localRotationZ, 55);
    // A missing object on either side makes the call do nothing.
    SceneObjectUtil::CopyTransform(nullptr, to);
    SceneObjectUtil::CopyTransform(from, nullptr);
}

TEST_F(SceneObjectUtilTest, AddChildPlacesANamedChildOnTheParentsLayer) {
    GameObject* parent = GameObject::Create("parent");
    parent->layer = 2;
    // The parent's size and rotation differ from what the child should get, which proves that the
    // numbers passed in are local to the parent and are not stretched or turned by it.
    parent->transform()->sizeDelta = {300, 200};
    parent->transform()->localRotationZ = 40;

    auto* g = SceneObjectUtil::AddChild<Graphic>(parent, 10, -20, 50, 60);
    // The checks below go through this pointer, so a null must stop the test here.
    ASSERT_NE(g, nullptr);
    GameObject* child = g->gameObject();
    EXPECT_EQ(child->name(), "Graphic");
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(child->layer, 2);
    EXPECT_EQ(child->transform()->localPosition(), (engine::Vector3{10, -20, 0}));
    EXPECT_EQ(child->transform()->rect().size(), (Vector2{50, 60}));
    EXPECT_EQ(child->transform()->localRotationZ, 0);

    // Every object already has a RectTransform, so asking for that type has to answer the existing
    // one.
    auto* named = SceneObjectUtil::AddChild<engine::RectTransform>(parent, 0, 0, 1, 1, "Slot");
    EXPECT_EQ(named, named->gameObject()->transform()); // found, not added twice
    EXPECT_EQ(named->gameObject()->name(), "Slot");

    // Without a parent the new object becomes a scene root, and its name again comes from the
    // component type.
    auto* root = SceneObjectUtil::AddChild<Marker>(nullptr, 5, 5, 5, 5);
    EXPECT_EQ(root->gameObject()->parent(), nullptr);
    EXPECT_EQ(root->gameObject()->name(), "Marker");
}

TEST_F(SceneObjectUtilTest, CheckRootCanvasCreatesOnceAndWakesAnInactiveOne) {
    // The scene is empty at this point, so this call has to build both the canvas and the event
    // system.
    engine::Canvas* canvas = SceneObjectUtil::CheckRootCanvasAndEventSystem();
    ASSERT_NE(canvas, nullptr);
    GameObject* go = canvas->gameObject();
    EXPECT_EQ(go->name(), "Canvas");
    EXPECT_EQ(go->layer, game::GameUtil::NameToLayer("UI"));
    auto* scaler = go->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    // The reference shape is 1280 / 720, about 1.78, while 640 / 1136 is about 0.56.
    EXPECT_EQ(scaler->referenceResolution, (Vector2{1280, 720}));
    // The default 640 by 1136 screen is narrower than 16:9: the width decides.
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);

    auto* es = SceneObjectUtil::FindSceneComponent<engine::EventSystem>("EventSystem");
    ASSERT_NE(es, nullptr);

    // An object's active flag and a component's enabled flag are separate switches. The second
    // call must turn the objects back on and leave the component's switch as it finds it.
    go->SetActive(false);
    es->gameObject()->SetActive(false);
    es->SetEnabled(false); // the input switch is off: waking the object must not turn it on
    EXPECT_EQ(SceneObjectUtil::CheckRootCanvasAndEventSystem(), canvas);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(es->gameObject()->activeSelf());
    EXPECT_FALSE(es->enabled());
    EXPECT_EQ(SceneObjectUtil::FindSceneComponent<engine::EventSystem>("EventSystem"), es);
    // Exactly two roots, the canvas and the event system, show that finding them inactive did not
    // lead to a second pair.
    EXPECT_EQ(rt().roots().size(), 2u);
}

TEST_F(SceneObjectUtilTest, GetChildAtIndex) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* first = GameObject::Create("first", parent);
    GameObject* second = GameObject::Create("second", parent);
    struct Case {
        const GameObject* parent;
        int index;
        GameObject* expected;
    };
    // With two children the valid indexes are 0 and 1. One past the end, a negative index and a
    // missing parent all answer null.
    const Case cases[] = {{parent, 0, first},
                          {parent, 1, second},
                          {parent, 2, nullptr},
                          {parent, -1, nullptr},
                          {nullptr, 0, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(SceneObjectUtil::GetChildAtIndex(c.parent, c.index), c.expected) << c.index;
}

// A 200 by 100 screen with one canvas unit per pixel; rects are placed by their screen box.
class SceneScreenPlacementTest : public SceneObjectUtilTest {
protected:
    // canvasObject exists before this body runs because of its initialiser, while canvas stays
    // null until the component is added here. The screen size is set first, so the frame at the
    // end sets up the canvas at 200 by 100.
    SceneScreenPlacementTest() {
        auto& screen = engine::Screen::Get();
        screen.width = 200;
        screen.height = 100;
        engine::UISystem::Get();
        canvas = canvasObject->AddComponent<engine::Canvas>();
        rt().RunFrame();
    }
    // x, y: the top-left corner in screen pixels (y downward).
    engine::RectTransform* Place(float x, float y, float w, float h) {
        // Callers use the returned transform at once, without running a frame. The anchors and
        // pivot at the top-left make x and y the distance from that corner, and y is negated
        // because canvas y grows upward.
        auto* t = GameObject::Create("rect", canvasObject)->transform();
        t->anchorMin = t->anchorMax = t->pivot = {0, 1};
        t->anchoredPosition = {x, -y};
        t->sizeDelta = {w, h};
        return t;
    }
    GameObject* canvasObject = GameObject::Create("Canvas");
    engine::Canvas* canvas = nullptr;
};

TEST_F(SceneScreenPlacementTest, CheckScreenOverlapKeepsAOneUnitMargin) {
    struct Case {
        float x, y, w, h;
        bool overlap, fullInside;
    };
    // The screen shrinks by 1 on each side to 1..199 by 1..99. A rect from -50 with width 50.5
    // ends at 0.5 and misses it, while width 51 ends at exactly 1 and counts as overlapping. Being
    // inside is stricter: a rect starting on the line at 1 fails, and one spanning 1.5 to 198.5
    // passes. A rect larger than the screen overlaps it without being inside.
    const Case cases[] = {
        {50, 20, 10, 10, true, true},      {-50, 20, 50.5f, 10, false, false}, // reaches only into the margin
        {-50, 20, 51, 10, true, false},    {190, 20, 20, 10, true, false},
        {20, 99.5f, 5, 5, false, false},   {300, 20, 10, 10, false, false},
        {1, 1, 10, 10, true, false}, // on the margin line is not inside
        {1.5f, 1.5f, 197, 97, true, true}, {-10, -10, 220, 120, true, false},
    };
    for (const auto& c : cases) {
        auto* elem = Place(c.x, c.y, c.w, c.h);
        // A null viewport means that the whole screen is the area to test against.
        EXPECT_EQ(SceneObjectUtil::CheckScreenOverlap(elem, nullptr, false), c.overlap) << c.x << "," << c.y;
        EXPECT_EQ(SceneObjectUtil::CheckScreenOverlap(elem, nullptr, true), c.fullInside)
            << c.x << "," << c.y;
    }
    // The viewport covers x 100 to 200 and y 0 to 50. The rect at x = 50 is well on the screen but
    // left of the viewport, so it must not overlap.
    auto* viewport = Place(100, 0, 100, 50);
    EXPECT_TRUE(SceneObjectUtil::CheckScreenOverlap(Place(120, 10, 10, 10), viewport, true));
    EXPECT_FALSE(SceneObjectUtil::CheckScreenOverlap(Place(50, 10, 10, 10), viewport, false));
    EXPECT_FALSE(SceneObjectUtil::CheckScreenOverlap(nullptr, viewport, false));
}

TEST_F(SceneScreenPlacementTest, CanvasPositionsAndWorldBounds) {
    // The canvas centre is the world origin and the scale is 1, so the point should come back
    // unchanged apart from rounding.
    Vector2 p = SceneObjectUtil::WorldToCanvasPosition(canvas, {30, -20, 0});
    EXPECT_NEAR(p.x, 30, 1e-4);
    EXPECT_NEAR(p.y, -20, 1e-4);

    GameObject* group = GameObject::Create("group", canvasObject);
    group->transform()->anchoredPosition = {10, 10};
    // With no graphic below it, the group answers an empty rect at its own position.
    EXPECT_EQ(SceneObjectUtil::GetTransformWorldBounds(group->transform()), (engine::Rect{10, 10, 0, 0}));
    auto* a = GameObject::Create("a", group)->transform();
    a->sizeDelta = {20, 10}; // centred on (10, 10)
    auto* b = GameObject::Create("b", group)->transform();
    b->sizeDelta = {4, 4};
    b->anchoredPosition = {30, 0}; // centred on (40, 10)
    auto* off = GameObject::Create("off", group)->transform();
    // If this inactive graphic were counted, the left edge of the bounds would move out to about
    // -490.
    off->anchoredPosition = {-500, 0};
    for (auto* t : {a, b, off})
        t->gameObject()->AddComponent<Graphic>();
    off->gameObject()->SetActive(false);
    // Rect a covers x 0 to 20 and y 5 to 15, and b covers x 38 to 42 and y 8 to 12. Together they
    // start at (0, 5) and measure 42 by 10.
    EXPECT_EQ(SceneObjectUtil::GetTransformWorldBounds(group->transform()), (engine::Rect{0, 5, 42, 10}));
}

class SceneMaterialTest : public testsupport::RuntimeTest {};

TEST_F(SceneMaterialTest, GrayGivesEachGraphicItsOwnMaterialAndNoneRestoresTheDefault) {
    GameObject* root = GameObject::Create("root");
    GameObject* label = GameObject::Create("label", root);
    GameObject* hidden = GameObject::Create("hidden", root);
    auto* target = root->AddComponent<Graphic>();
    auto* text = label->AddComponent<Graphic>();
    auto* icon = hidden->AddComponent<Graphic>();
    hidden->SetActive(false);
    // The label starts with a material of its own, so Gray has to carry over its emoji texture
    // without touching the original, which other graphics might share.
    auto emoji = std::make_shared<engine::Material>();
    emoji->emojiTexture = std::make_shared<engine::Texture>(2, 2);
    text->material = emoji;
    // This graphic is outside the target's tree and must not be affected.
    GameObject* outside = GameObject::Create("outside");
    auto* other = outside->AddComponent<Graphic>();

    game::ShaderManager::SetEffect(target, game::ShaderType::Gray);
    // The effect is set on the root graphic only, yet it must reach the child and the inactive one
    // too.
    for (Graphic* g : {target, text, icon}) {
        ASSERT_NE(g->material, nullptr);
        EXPECT_TRUE(g->material->grayscale);
        EXPECT_EQ(g->material->name, game::ShaderManager::GrayShader);
    }
    // With separate materials, a later change to one graphic cannot show on another.
    EXPECT_NE(target->material, icon->material);
    EXPECT_EQ(text->material->emojiTexture, emoji->emojiTexture);
    EXPECT_FALSE(emoji->grayscale); // the label's own material is left as it was
    EXPECT_EQ(other->material, nullptr);

    engine::LogCapture log;
    // Asking for Blur here logs one error and leaves the gray effect in place, so a refused
    // request does not strip the current look.
    game::ShaderManager::SetEffect(target, game::ShaderType::Blur);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(target->material->grayscale);

    // None sets the pointer to null for the whole tree. The label's earlier emoji material is not
    // put back, so a caller that still needs it has to keep it.
    game::ShaderManager::SetEffect(target, game::ShaderType::None);
    for (Graphic* g : {target, text, icon})
        EXPECT_EQ(g->material, nullptr);
    game::ShaderManager::SetEffect(nullptr, game::ShaderType::Gray);
}

TEST_F(SceneObjectUtilTest, ModalBlockerCoversItsParentTakesTapsAndIsReused) {
    auto* root = engine::GameObject::Create("UIRoot");
    root->AddComponent<engine::Canvas>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* window = engine::GameObject::Create("Window", root);
    window->transform()->sizeDelta = {400, 300};
    auto* below = engine::GameObject::Create("Button", window);
    // The button needs a graphic for touches to land on; otherwise a count of zero taps would
    // prove nothing about the blocker.
    below->AddComponent<engine::Image>();
    int buttonTaps = 0, blockerTaps = 0;
    below->AddComponent<engine::Button>()->onClick.AddListener([&] { ++buttonTaps; });
    // The callback keeps references to the counters, which is fine because they are locals that
    // outlast the tap below.
    engine::Image* blocker = SceneObjectUtil::AddModalBlocker(
        window, [&] { ++blockerTaps; }, 0.5f);
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->gameObject()->name(), "ModalBlocker");
    // The size already matches the window before a frame has run.
    EXPECT_EQ(blocker->transform()->rect().size(), engine::Vector2(400, 300));
    EXPECT_FLOAT_EQ(blocker->color.a, 0.5f);
    // The second call answers the same blocker. The tap below still reaches the first callback, so
    // passing null for the callback does not remove it.
    EXPECT_EQ(SceneObjectUtil::AddModalBlocker(window, nullptr, 0.2f), blocker);
    rt().RunFrame();
    // The blocker and the button are both centred in the window, so a tap there would reach the
    // button if the blocker did not lie above it and take the touch.
    EXPECT_TRUE(testsupport::Tap(blocker->gameObject()));
    EXPECT_EQ(blockerTaps, 1);
    EXPECT_EQ(buttonTaps, 0);
}

} // namespace
