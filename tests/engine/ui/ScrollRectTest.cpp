/*
 * Checks how a scroll view moves its content: by dragging, by inertia, by springing back from an
 * edge and by setting a normalized position. The fixture builds one view with tall content, and
 * the tests read the content's anchored position and the view's velocity after sending touches or
 * moving the content themselves. Movement goes on over many frames after a release, so tests that
 * look at the final position first run frames until nothing changes.
 */
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiScene.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// A 400x400 view with content anchored to its top-left corner: 1200 tall (800 to scroll) and,
// for the horizontal cases, 1000 wide (600 to scroll).
class ScrollRectTest : public uitest::UiScene {
protected:
    ScrollRectTest() {
        view = AddBox("view", {0, 0}, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = AddRect("content", {0, 0}, {400, 1200}, view);
        content = c->transform();
        // With anchor and pivot at the top left, anchoredPosition.y is the distance scrolled: 0
        // shows the top and 800 the bottom. A finger moving up raises it.
        content->anchorMin = content->anchorMax = content->pivot = {0, 1};
        scroll->content = content;
        scroll->horizontal = false;
        rt().RunFrame();
    }
    float y() const { return content->anchoredPosition.y; }
    // Runs until the content has stopped; answers the frames it took.
    int RunUntilStill(int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            Vector2 before = content->anchoredPosition;
            rt().RunFrame();
            // Rest means both an unchanged position and no velocity left, since one frame without
            // movement may still have speed behind it. The answer is 0 if the first frame already
            // changes nothing, and -1 if the frames run out, so callers assert that it is not
            // negative.
            if (content->anchoredPosition == before && scroll->velocity == Vector2{}) return i;
        }
        return -1;
    }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndInertiaDecaysToRest) {
    std::vector<Vector2> reported;
    scroll->onValueChanged.AddListener([&reported](Vector2 p) { reported.push_back(p); });

    // 20 px a frame upwards: the drag begins on the first step, so the content follows the last 100 px.
    testsupport::Drag(view, {0, -120}, 6);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_GT(scroll->velocity.y, 300); // about 1200 units/s while it was dragged
    EXPECT_GT(y(), 100);                // and it went on after the release

    float prevSpeed = scroll->velocity.y;
    for (int i = 0; i < 10; ++i) {
        rt().RunFrame();
        EXPECT_LT(scroll->velocity.y, prevSpeed);
        prevSpeed = scroll->velocity.y;
    }
    ASSERT_GE(RunUntilStill(), 0);
    EXPECT_EQ(scroll->velocity, Vector2{});
    float rest = y();
    EXPECT_GT(rest, 150);
    EXPECT_LE(rest, 800);
    rt().RunFor(1);
    EXPECT_EQ(y(), rest);

    ASSERT_FALSE(reported.empty());
    // The reported value runs from 1 at the top to 0 at the bottom, so 200 scrolled out of 800
    // would read 0.75.
    EXPECT_NEAR(reported.back().y, 1 - rest / 800, 1e-4);
    size_t count = reported.size();
    rt().RunFrames(5);
    EXPECT_EQ(reported.size(), count); // nothing moved: nothing reported
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsOnRelease) {
    scroll->inertia = false;
    testsupport::Drag(view, {0, -120}, 6);
    EXPECT_NEAR(y(), 100, 0.01);
    rt().RunFrames(10);
    EXPECT_NEAR(y(), 100, 0.01);
}

TEST_F(ScrollRectTest, PressStopsAMovingList) {
    testsupport::Drag(view, {0, -120}, 6);
    ASSERT_GT(scroll->velocity.y, 0);
    testsupport::PointerDown(testsupport::ScreenCenterOf(view));
    rt().RunFrame();
    float held = y();
    rt().RunFrames(10);
    EXPECT_EQ(scroll->velocity, Vector2{});
    EXPECT_EQ(y(), held);
    testsupport::PointerUp(testsupport::ScreenCenterOf(view));
    rt().RunFrame();
}

TEST_F(ScrollRectTest, PastTheEdgeElasticStretchesAndSpringsBackWhileClampedStops) {
    struct Case {
        ScrollRect::MovementType type;
        float pull; // screen px downwards, past the top edge
    };
    for (Case c : {Case{ScrollRect::MovementType::Elastic, 150}, Case{ScrollRect::MovementType::Elastic, 600},
                   Case{ScrollRect::MovementType::Clamped, 150}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.pull);
        // The cases share one view, so each has to start from the top again. The pulls of 150 and
        // 600 lie below and above the view's height of 400, and the longer one tests the limit on
        // the stretch.
        content->anchoredPosition = {0, 0};
        scroll->movementType = c.type;
        scroll->inertia = false;
        testsupport::PointerDown(testsupport::ScreenCenterOf(view));
        rt().RunFrame();
        for (int i = 1; i <= 10; ++i) {
            testsupport::PointerMove(testsupport::ScreenCenterOf(view) + Vector2{0, c.pull * i / 10});
            rt().RunFrame();
        }
        if (c.type == ScrollRect::MovementType::Elastic) {
            EXPECT_LT(y(), -10);     // it stretches past the edge
            EXPECT_GT(y(), -c.pull); // but less than the finger went
            EXPECT_GT(y(), -400);    // and never a whole view length
        } else {
            EXPECT_EQ(y(), 0);
        }
        testsupport::PointerUp(testsupport::ScreenCenterOf(view) + Vector2{0, c.pull});
        rt().RunFrame();
        ASSERT_GE(RunUntilStill(), 0);
        EXPECT_NEAR(y(), 0, 0.01);
        EXPECT_EQ(scroll->velocity, Vector2{});
    }
}

TEST_F(ScrollRectTest, ElasticReturnsFromTheBottomEdgeToo) {
    // Set directly, with no touch: the spring must act on a position past the edge even when no
    // drag led there.
    content->anchoredPosition = {0, 950}; // 150 past the end
    ASSERT_GE(RunUntilStill(), 0);
    EXPECT_NEAR(y(), 800, 0.01);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTripsAndOneIsTheTop) {
    scroll->horizontal = true;
    content->sizeDelta = {1000, 1200};
    rt().RunFrame();
    struct Case {
        Vector2 normalized;
        Vector2 anchored; // content position that shows it
    };
    // The content is 600 wider and 800 taller than the view. It moves left as x grows and up as y
    // falls, so (0.25, 0.75) gives -0.25 * 600 = -150 and (1 - 0.75) * 800 = 200.
    const Case cases[] = {
        {{0, 1}, {0, 0}}, {{1, 0}, {-600, 800}}, {{0.5f, 0.5f}, {-300, 400}}, {{0.25f, 0.75f}, {-150, 200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalized.x);
        SCOPED_TRACE(c.normalized.y);
        scroll->SetNormalizedPosition(c.normalized);
        EXPECT_NEAR(content->anchoredPosition.x, c.anchored.x, 1e-3);
        EXPECT_NEAR(content->anchoredPosition.y, c.anchored.y, 1e-3);
        Vector2 back = scroll->normalizedPosition();
        EXPECT_NEAR(back.x, c.normalized.x, 1e-5);
        EXPECT_NEAR(back.y, c.normalized.y, 1e-5);
    }
}

TEST_F(ScrollRectTest, ShortContentRestsAgainstItsTop) {
    content->sizeDelta = {400, 250};
    content->anchoredPosition = {0, 60};
    // Content of 250 in a view of 400 has no scroll range, so an offset of 60 counts as past the
    // edge and springs back to 0.
    ASSERT_GE(RunUntilStill(), 0);
    EXPECT_NEAR(y(), 0, 0.01);
    scroll->SetVerticalNormalizedPosition(0.3f); // nothing to scroll: it stays put
    EXPECT_NEAR(y(), 0, 0.01);
}

TEST_F(ScrollRectTest, DisabledAxisNeverMoves) {
    // The finger goes 150 px sideways as well, but the fixture switched horizontal scrolling off,
    // so only y may change.
    testsupport::Drag(view, {-150, -120}, 6);
    EXPECT_EQ(content->anchoredPosition.x, 0);
    EXPECT_GT(y(), 0);
}

} // namespace
