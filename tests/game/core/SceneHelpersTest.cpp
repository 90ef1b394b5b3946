/*
 * Checks the scene, touch-picking, random-choice, geometry and text helpers of GameUtil against a
 * running engine. Tests build small object trees, call a helper, then read the outcome from the
 * objects, from Switch's callback counters or from a LogCapture. Destruction is only carried out
 * by rt().RunFrame(), so checks before and after that call differ on purpose. Screen, Input and
 * Random are reached through shared instances, which tests set to known values before they call a
 * helper. SceneHitTest extends the plain fixture with two overlapping canvases for the touch
 * queries.
 */
#include "game/core/GameUtil.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector2;
using game::GameUtil;

class SceneHelpersTest : public testsupport::RuntimeTest {};

// Counts its own callbacks, so a test can tell a real activation change from a request that
// changed nothing.
struct Switch : engine::Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST_F(SceneHelpersTest, SetActiveExRunsCallbacksOnlyOnARealChange) {
    struct Case {
        bool startActive, ask, viaComponent;
        int enables, disables; // counted after the start state was set up
    };
    // A count of 1 appears only in rows where startActive and ask differ. The last three rows
    // repeat the idea through the component overload, which has to act on the component's owner.
    const Case cases[] = {
        {true, true, false, 0, 0},  {true, false, false, 0, 1}, {false, false, false, 0, 0},
        {false, true, false, 1, 0}, {true, true, true, 0, 0},   {true, false, true, 0, 1},
        {false, true, true, 1, 0},
    };
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create("Switch");
        auto* sw = go->AddComponent<Switch>();
        go->SetActive(c.startActive);
        // Adding the component and setting the start state can fire callbacks themselves, so the
        // counters are cleared once both are done.
        sw->enables = sw->disables = 0;
        if (c.viaComponent)
            GameUtil::SetActiveEx(sw, c.ask);
        else
            GameUtil::SetActiveEx(go, c.ask);
        // This uses the object overload even after a component call. If it ran the callbacks
        // again, a row expecting 1 would read 2.
        GameUtil::SetActiveEx(go, c.ask); // asking again changes nothing
        EXPECT_EQ(go->activeSelf(), c.ask);
        EXPECT_EQ(sw->enables, c.enables) << c.startActive << c.ask << c.viaComponent;
        EXPECT_EQ(sw->disables, c.disables) << c.startActive << c.ask << c.viaComponent;
    }
}

TEST_F(SceneHelpersTest, SetActiveExOnAMissingObjectFailsLoudly) {
    // The casts choose the overload, since a bare nullptr fits both pointer types.
    EXPECT_THROW(GameUtil::SetActiveEx(static_cast<GameObject*>(nullptr), true), engine::MissingObjectError);
    EXPECT_THROW(GameUtil::SetActiveEx(static_cast<engine::Component*>(nullptr), true),
                 engine::MissingObjectError);
    EXPECT_THROW(GameUtil::SetActiveEx(Handle<GameObject>(), true), engine::MissingObjectError);

    GameObject* go = GameObject::Create("Doomed");
    // Both handles are taken before Destroy because the raw pointers must not be used once the
    // frame has run. The handles can still be asked afterwards.
    Handle<GameObject> handle(go);
    Handle<Switch> sw(go->AddComponent<Switch>());
    engine::Destroy(go);
    // Still there until the end of the frame.
    GameUtil::SetActiveEx(handle, false);
    EXPECT_FALSE(go->activeSelf());
    rt().RunFrame();
    // The component handle fails together with the object handle, because a component goes when
    // its object is destroyed.
    EXPECT_THROW(GameUtil::SetActiveEx(handle, true), engine::MissingObjectError);
    EXPECT_THROW(GameUtil::SetActiveEx(sw, true), engine::MissingObjectError);
}

TEST_F(SceneHelpersTest, DestroySceneObjectWaitsForTheEndOfTheFrameAndToleratesRepeats) {
    // Unlike SetActiveEx, which throws on a missing object, destroying nothing is accepted quietly
    // in all three forms.
    GameUtil::DestroySceneObject(static_cast<engine::Component*>(nullptr));
    GameUtil::DestroySceneObject(static_cast<GameObject*>(nullptr));
    GameUtil::DestroySceneObject(Handle<GameObject>());

    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    auto* sw = child->AddComponent<Switch>();
    Handle<GameObject> handle(child);
    Handle<Switch> swHandle(sw);
    // The same child is asked for twice in one frame, first through its component and then
    // directly. The second request must neither fail nor bring the removal forward.
    GameUtil::DestroySceneObject(sw);
    GameUtil::DestroySceneObject(child);
    // Until the frame ends the child is alive and still listed under its parent, so code running
    // later in the same frame can go on finding it.
    EXPECT_TRUE(handle.IsAlive());
    EXPECT_EQ(parent->FindChild("Child"), child);
    rt().RunFrame();
    EXPECT_TRUE(handle.IsDestroyed());
    EXPECT_EQ(parent->childCount(), 0);
    // From here only handles are used, as the objects behind child and sw are gone. Asking again
    // for something already destroyed must do nothing.
    GameUtil::DestroySceneObject(handle);
    GameUtil::DestroySceneObject(swHandle);
    rt().RunFrame();
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(SceneHelpersTest, InstantiateAndActiveActivatesTheCopyAndAnswersTheMatchingComponent) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* original = GameObject::Create("Item");
    original->AddComponent<Switch>();
    // The second of two equal components is passed in, so a helper that merely answered the first
    // Switch on the copy would be caught by the copies[1] check.
    auto* second = original->AddComponent<Switch>();
    // The original is switched off before copying, so the active copy shows that the helper did
    // the activating, and the later check shows that it left the original alone.
    original->SetActive(false);

    Switch* copy = GameUtil::InstantiateAndActive(second, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->parent(), parent);
    EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
    EXPECT_FALSE(original->activeSelf());
    auto copies = copy->gameObject()->GetComponents<Switch>();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copy, copies[1]);
    EXPECT_EQ(copy->enables, 1);

    // Capturing starts after the successful copy, so the two errors counted below belong to the
    // two null calls, one each.
    engine::LogCapture log;
    EXPECT_EQ(GameUtil::InstantiateAndActive(static_cast<GameObject*>(nullptr), parent), nullptr);
    EXPECT_EQ(GameUtil::InstantiateAndActive(static_cast<Switch*>(nullptr), parent), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// SetBattlePetLayer takes the particle component as a template argument, so an empty type is
// enough to mark the objects it should treat separately.
struct FakeParticles : engine::Component {};

TEST_F(SceneHelpersTest, SetLayerReachesInactiveDescendantsAndRejectsUnknownLayers) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", root);
    GameObject* deep = GameObject::Create("Deep", hidden);
    // Switching off the middle object also makes Deep inactive in the hierarchy, although Deep's
    // own flag stays on. The walk must pass through both.
    hidden->SetActive(false);

    GameUtil::SetLayer(root, "UI");
    for (GameObject* go : {root, hidden, deep})
        EXPECT_EQ(go->layer, GameUtil::NameToLayer("UI")) << go->name();

    engine::LogCapture log;
    // One unknown name and the two numbers just outside 0 to 31 each log an error and change
    // nothing, so the tree keeps the layer it was given above.
    GameUtil::SetLayer(root, "NoSuchLayer");
    GameUtil::SetLayer(root, 32);
    GameUtil::SetLayer(root, -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(deep->layer, GameUtil::NameToLayer("UI"));
    EXPECT_THROW(GameUtil::SetLayer(nullptr, 0), engine::MissingObjectError);

    // Only particle systems on active objects move to the second layer.
    GameObject* active = GameObject::Create("Active", root);
    active->AddComponent<FakeParticles>();
    hidden->AddComponent<FakeParticles>();
    // The whole tree goes to 4, then objects with an active particle component go to 7. Hidden has
    // the component but is switched off, so it stays on 4.
    GameUtil::SetBattlePetLayer<FakeParticles>(root, 4, 7);
    EXPECT_EQ(root->layer, 4);
    EXPECT_EQ(active->layer, 7);
    EXPECT_EQ(hidden->layer, 4);
    EXPECT_EQ(deep->layer, 4);
}

// A graphic whose hit test fails, as a faulty custom shape might.
struct Throwing : engine::Graphic {
    // The message is looked up in the log later, which shows that the error text is passed on and
    // not just swallowed.
    bool IsRaycastLocationValid(Vector2) const override { throw std::runtime_error("broken shape"); }
};

// A 200 by 100 screen: a UI canvas with a full-screen back and a 20-pixel square in the top-left
// corner, under a Default-layer canvas drawn above it whose panel covers the right half.
class SceneHitTest : public SceneHelpersTest {
protected:
    // The member initialisers below have already created both canvas objects when this body
    // starts, so it can hang graphics on them. The frame at the end lets the new screen size and
    // rects take effect before a test asks for hits.
    SceneHitTest() {
        auto& screen = engine::Screen::Get();
        screen.width = 200;
        screen.height = 100;
        engine::UISystem::Get();
        back = AddGraphic(uiCanvas, "Back");
        back->transform()->FillParent();
        corner = AddGraphic(uiCanvas, "Corner");
        auto* c = corner->transform();
        // With anchors and pivot all at (0, 1) the square hangs from the top-left corner, covering
        // pixels 0 to 20 on both axes.
        c->anchorMin = c->anchorMax = c->pivot = {0, 1};
        c->sizeDelta = {20, 20};
        overlay = AddGraphic(topCanvas, "Overlay");
        auto* o = overlay->transform();
        // The anchors span from half to full width, and a zero sizeDelta adds nothing, so the
        // overlay covers x from 100 to 200 at full height.
        o->anchorMin = {0.5f, 0};
        o->anchorMax = {1, 1};
        o->sizeDelta = {0, 0};
        // The layer is set on the canvas object alone, after its graphics were made, yet the tests
        // expect those graphics to be found through it.
        uiCanvas->layer = GameUtil::NameToLayer("UI");
        topCanvas->AddComponent<engine::Canvas>()->sortingOrder = 1;
        rt().RunFrame();
    }
    engine::Graphic* AddGraphic(GameObject* parent, const char* name) {
        return GameObject::Create(name, parent)->AddComponent<engine::Graphic>();
    }
    // The lambda runs at once, so this canvas already has its Canvas component when the
    // constructor starts. topCanvas gets its component only in the constructor body.
    GameObject* uiCanvas = [] {
        GameObject* go = GameObject::Create("UICanvas");
        go->AddComponent<engine::Canvas>();
        return go;
    }();
    GameObject* topCanvas = GameObject::Create("TopCanvas");
    engine::Graphic *back, *corner, *overlay;
};

TEST_F(SceneHitTest, TheTopMostGraphicOnAnAskedLayerWins) {
    struct Case {
        Vector2 point;
        engine::Graphic* expected;
    };
    // (-40, -40) is pulled to the top-left corner and so hits the small square, while (500, 500)
    // lands at the bottom right, where the back is the only graphic on an asked layer.
    const Case cases[] = {
        {{5, 5}, corner},     {{50, 50}, back},    {{150, 50}, back}, // the overlay above is on another layer
        {{-40, -40}, corner}, // off screen: tested at the nearest edge pixel
        {{500, 500}, back},   {{199.5f, 0}, back},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameUtil::GetTouchOnUI(c.point, GameUtil::UI_BLOCK_LAYERS), c.expected)
            << c.point.x << "," << c.point.y;
        EXPECT_TRUE(GameUtil::IsTouchOnUI(c.point, GameUtil::UI_BLOCK_LAYERS));
    }
    // Every hit stays in the shared list, top-most first.
    GameUtil::GetTouchOnUI(Vector2{150, 50}, GameUtil::UI_BLOCK_LAYERS);
    // The checks come before any further query, because the list is shared and the next query
    // refills it.
    const auto& results = GameUtil::uiRaycastResults();
    // The overlay is in the list although its layer was not asked for: layers decide which hit is
    // answered, not which hits are recorded.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Get(), overlay);
    EXPECT_EQ(results[1].Get(), back);

    // With only Default asked for, x = 150 finds the overlay, while x = 50 lies left of it and
    // finds nothing. An empty layer list matches no graphic at all.
    const std::array<std::string_view, 1> defaultOnly{"Default"};
    EXPECT_EQ(GameUtil::GetTouchOnUI(Vector2{150, 50}, defaultOnly), overlay);
    EXPECT_EQ(GameUtil::GetTouchOnUI(Vector2{50, 50}, defaultOnly), nullptr);
    EXPECT_EQ(GameUtil::GetTouchOnUI(Vector2{50, 50}, std::span<const std::string_view>{}), nullptr);
}

TEST_F(SceneHitTest, UsesThePointerAndSurvivesAFailingRaycast) {
    // The overloads without a point read the last pointer position, and (300, 80) is brought back
    // to the right edge like an explicit point.
    engine::Input::Get().lastPointer = {3, 3};
    EXPECT_EQ(GameUtil::GetTouchOnUI(GameUtil::UI_BLOCK_LAYERS), corner);
    engine::Input::Get().lastPointer = {300, 80};
    EXPECT_TRUE(GameUtil::IsTouchOnUI(GameUtil::UI_BLOCK_LAYERS));

    GameObject::Create("Broken", topCanvas)->AddComponent<Throwing>();
    rt().RunFrame();
    engine::LogCapture log;
    // The same point answers the back graphic in the table above. Here the exception ends the
    // query, so the answer is null and the caller sees a log entry instead of a throw.
    EXPECT_EQ(GameUtil::GetTouchOnUI(Vector2{50, 50}, GameUtil::UI_BLOCK_LAYERS), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken shape"));
}

TEST_F(SceneHelpersTest, HitRatesNeverPicksAWeightThatCannotWin) {
    struct Case {
        std::vector<float> weights;
        double random;
        int expected;
    };
    // The random number is scaled by the sum of the weights. For {1, 0, 3} the sum is 4, so 0.2499
    // gives 0.9996, still inside the first weight, while 0.25 gives exactly 1, which is past it.
    // The zero weight is skipped and index 2 wins.
    const Case cases[] = {
        {{1, 0, 3}, 0.0, 0},
        {{1, 0, 3}, 0.2499, 0},
        {{1, 0, 3}, 0.25, 2},
        {{1, 0, 3}, 0.999, 2},
        {{1, 0}, 1.0, 0}, // the top end falls back on the last weight that can win
        {{0.1f, 0.2f, 0.7f, 0}, 0.99999999, 2},
        {{0, 0}, 0.5, 1}, // nothing can win: the last index
        {{}, 0.5, -1},
    };
    for (const auto& c : cases) {
        // Each call gets one scripted number, which makes the pick repeatable.
        engine::Random::Get().Script({c.random});
        EXPECT_EQ(GameUtil::HitRates(c.weights), c.expected) << c.random;
    }

    std::map<std::string, float> byName{{"b", 3}, {"a", 1}};
    // An unordered_map has no fixed iteration order, so the keys must be put in order before the
    // weights are summed. With 0.2 the target is 0.8 of 4: key 10 wins if it comes first, but key
    // 30 would win if it led.
    std::unordered_map<int, double> byId{{30, 3}, {10, 1}, {20, 0}};
    engine::Random::Get().Script({0.2, 0.5, 0.2, 0.5});
    EXPECT_EQ(GameUtil::HitRates(byName), "a");
    EXPECT_EQ(GameUtil::HitRates(byName), "b");
    EXPECT_EQ(GameUtil::HitRates(byId), 10);
    EXPECT_EQ(GameUtil::HitRates(byId), 30);
    EXPECT_EQ(GameUtil::HitRates(std::map<std::string, float>{}), "");
}

TEST_F(SceneHelpersTest, IsInPolygonUsesTheEvenOddRule) {
    const std::vector<Vector2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // An L: the top-right quarter of the square is cut away.
    const std::vector<Vector2> ell{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    struct Case {
        const std::vector<Vector2>* polygon;
        Vector2 point;
        bool inside;
    };
    // A line going right from (3, 3) meets no edge of the L, so the point is outside. From (1, 3)
    // it meets only the edge at x = 2, an odd count, so that point is inside. No row lies on an
    // edge, so the table leaves border points open.
    const Case cases[] = {
        {&square, {2, 2}, true},  {&square, {5, 2}, false},  {&square, {-1, 2}, false},
        {&square, {2, 5}, false}, {&square, {2, -1}, false}, {&ell, {1, 3}, true},
        {&ell, {3, 1}, true},     {&ell, {3, 3}, false},     {&ell, {1, 1}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtil::IsInPolygon(c.point, *c.polygon), c.inside) << c.point.x << "," << c.point.y;
    EXPECT_FALSE(GameUtil::IsInPolygon({0, 0}, std::vector<Vector2>{}));
}

TEST_F(SceneHelpersTest, TextWidthCountsWideCharactersTwice) {
    struct Case {
        std::string_view text;
        int width;
    };
    // U+00FE is the last character that counts once and U+00FF the first that counts twice. "ab成"
    // is therefore 1 + 1 + 2 = 4.
    const Case cases[] = {
        {"ab成", 4},     {"", 0},         {"\u00fe", 1},
        {"\u00ff", 2},   {"成语填字", 8}, {"😀", 2}, // one character, though two UTF-16 units
        {"\xe6\x88", 2},                            // a cut-off character counts as one replacement character
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtil::Get字符长度(c.text), c.width) << c.text;
}

TEST_F(SceneHelpersTest, PointConversions) {
    // The plane is 14 units ahead in z and the direction covers 2 per step, so it is reached after
    // 7 steps, at y = 7. The direction is deliberately not of unit length.
    game::Ray ray{{0, 0, -10}, {0, 1, 2}};
    engine::Vector3 hit = GameUtil::RayPlaneIntersection(ray, {0, 0, 4}, {0, 0, 1});
    EXPECT_FLOAT_EQ(hit.y, 7);
    EXPECT_FLOAT_EQ(hit.z, 4);

    auto& screen = engine::Screen::Get();
    screen.width = 200;
    screen.height = 100;
    engine::UISystem::Get();
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    // A non-zero depth shows that the converted point takes its z from the canvas and not from the
    // input, whose z is 0.
    root->transform()->positionZ = 7;
    rt().RunFrame();
    // Two screen pixels per canvas unit; the canvas's centre is the world origin.
    engine::Vector3 topLeft = GameUtil::ScreenToUIPoint(canvas, {0, 0, 0});
    // At scale 2 the 200 by 100 screen is 100 by 50 canvas units, so its top-left pixel lies 50
    // left of the centre and 25 above it. Screen y runs down and world y runs up.
    EXPECT_FLOAT_EQ(topLeft.x, -50);
    EXPECT_FLOAT_EQ(topLeft.y, 25);
    EXPECT_FLOAT_EQ(topLeft.z, 7);
    engine::Vector3 back = GameUtil::WorldToUIPoint(canvas, {10, -5, 0});
    EXPECT_FLOAT_EQ(back.x, 10);
    EXPECT_FLOAT_EQ(back.y, -5);
    EXPECT_THROW(GameUtil::ScreenToUIPoint(nullptr, {}), engine::MissingObjectError);
}

} // namespace

namespace {

TEST_F(SceneHelpersTest, PointCanStandAvoidsTouchTargetsOnTheMasksLayers) {
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = GameUtil::NameToLayer("UI");
    wall->transform()->sizeDelta = {100, 100}; // world -50..50 on both axes
    // There is no canvas and no frame has run, so PointCanStand must work from the transforms and
    // graphics as they are now.
    auto* solid = wall->AddComponent<engine::Graphic>();
    GameObject* label = GameObject::Create("Label");
    label->layer = GameUtil::NameToLayer("UI");
    label->transform()->sizeDelta = {100, 100};
    label->transform()->anchoredPosition = {300, 0};
    label->AddComponent<engine::Graphic>()->raycastTarget = false; // takes no touches: not solid
    const unsigned ui = GameUtil::GetMask(GameUtil::UI_BLOCK_LAYERS);
    // The distance goes to the nearest point of the wall. From (58, 58) that is 8 on each axis,
    // about 11.3, so radius 10 is free, though a square test would block it. From (56, 56) it is 6
    // on each axis, about 8.5, and blocked. A distance equal to the radius counts as touching.
    struct Case {
        engine::Vector3 at;
        float radius;
        unsigned mask;
        bool free;
    } cases[] = {
        {{0, 0, 0}, 1, ui, false},       // inside
        {{60, 0, 0}, 5, ui, true},       // 10 from the edge
        {{60, 0, 0}, 10, ui, false},     // touching it
        {{58, 58, 0}, 10, ui, true},     // diagonal to the corner: 11.3 away
        {{56, 56, 0}, 10, ui, false},    // near the corner
        {{56, 56, 0}, 10, 0, true},      // a mask without the wall's layer
        {{300, 0, 0}, 1, ui, true},      // over the label
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtil::PointCanStand(c.at, c.radius, c.mask), c.free) << c.at.x << "," << c.at.y;
    // This spot was blocked in the first row. Switching off the wall comes last because the rows
    // above need it.
    solid->gameObject()->SetActive(false);
    EXPECT_TRUE(GameUtil::PointCanStand({0, 0, 0}, 1, ui));
}

TEST_F(SceneHelpersTest, Str2EnumNamesListedMembersOnly) {
    // Matching is by exact name: a different case or a number in text form gives no value instead
    // of a default member.
    EXPECT_EQ(GameUtil::Str2Enum<game::GameDefines::GameMode>("Challenge"), game::GameDefines::GameMode::Challenge);
    EXPECT_EQ(GameUtil::Str2Enum<game::GameDefines::GameMode>("Create"), game::GameDefines::GameMode::Create);
    EXPECT_EQ(GameUtil::Str2Enum<game::GameDefines::GameMode>("challenge"), std::nullopt);
    EXPECT_EQ(GameUtil::Str2Enum<game::GameDefines::GameMode>("1"), std::nullopt);
}

} // namespace
