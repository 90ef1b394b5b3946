/*
 * Checks where layout groups put their children and what size they ask for. A case builds a
 * parent, configures its group, adds children and runs one frame, in which the layout is worked
 * out; the resulting rectangles or preferred sizes are then compared with figures worked out by
 * hand. Rectangles are first converted to distances from the parent's top-left corner, so the
 * expected numbers don't depend on anchors or pivots. The table tests destroy the parent and run
 * another frame before the next case.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiScene.h"

#include <functional>
#include <vector>

using namespace engine;

namespace {

// A child's rectangle measured from its parent's top-left corner, y downward.
struct Cell {
    float x, y, w, h;
};

// rect() is relative to the object's own pivot with y upward, so the pivot's local position is
// added, and y is flipped by subtracting the child's top edge from the parent's. Take a 300x200
// parent with a centred pivot, whose rect starts at (-150, -100), and a 50x30 child with its
// centred pivot at (-125, 85): x = -125 - 25 + 150 = 0 and y = 100 - (85 - 15 + 30) = 0.
Cell Measure(GameObject* child) {
    RectTransform* t = child->transform();
    Rect parent = t->ParentRect();
    Rect r = t->rect();
    Vector3 p = t->localPosition();
    return {p.x + r.x - parent.x, parent.y + parent.height - (p.y + r.y + r.height), r.width, r.height};
}

void ExpectBoxes(const std::vector<GameObject*>& children, const std::vector<Cell>& expected) {
    // ASSERT leaves only this helper, not the test that called it, but it keeps the loop from
    // indexing past the shorter list.
    ASSERT_EQ(children.size(), expected.size());
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(children[i]->name());
        Cell got = Measure(children[i]);
        EXPECT_NEAR(got.x, expected[i].x, 1e-3);
        EXPECT_NEAR(got.y, expected[i].y, 1e-3);
        EXPECT_NEAR(got.w, expected[i].w, 1e-3);
        EXPECT_NEAR(got.h, expected[i].h, 1e-3);
    }
}

class LayoutGroupTest : public uitest::UiScene {
protected:
    // Children asking for 50x30, 70x40 and 40x20 (also their own size, for groups that leave it).
    std::vector<GameObject*> AddChildren(GameObject* parent, float minSize = -1) {
        const Vector2 sizes[] = {{50, 30}, {70, 40}, {40, 20}};
        const char* names[] = {"a", "b", "c"};
        std::vector<GameObject*> out;
        for (int i = 0; i < 3; ++i) {
            GameObject* c = AddRect(names[i], {0, 0}, sizes[i], parent);
            auto* le = c->AddComponent<LayoutElement>();
            le->SetPreferredWidth(sizes[i].x);
            le->SetPreferredHeight(sizes[i].y);
            // One minimum serves both axes. The row that is too narrow passes 20, and no preferred
            // size here is below that.
            le->SetMinWidth(minSize);
            le->SetMinHeight(minSize);
            out.push_back(c);
        }
        return out;
    }
};

TEST_F(LayoutGroupTest, RowsAndColumnsPlaceChildren) {
    using Setup = std::function<void(HorizontalOrVerticalLayoutGroup&)>;
    struct Case {
        const char* name;
        bool vertical;
        Vector2 parentSize;
        float minSize;
        Setup setup;
        std::vector<Cell> expected;
    };
    // Groups expand their children unless told not to, as the case that sets only the spacing
    // shows: 300 less 160 of children and 20 of gaps leaves 120, so each child gets 40 more and
    // the widths are 90, 110 and 80.
    auto plain = [](HorizontalOrVerticalLayoutGroup& g) {
        g.childForceExpandWidth = g.childForceExpandHeight = false;
    };
    const std::vector<Case> cases = {
        {"row, spacing",
         false,
         {300, 200},
         -1,
         [&](auto& g) {
             plain(g);
             g.spacing = 10;
         },
         {{0, 0, 50, 30}, {60, 0, 70, 40}, {140, 0, 40, 20}}},
        {"row, padding, centred",
         false,
         {300, 200},
         -1,
         [&](auto& g) {
             plain(g);
             g.spacing = 10;
             g.padding = {20, 10, 5, 15};
             // Padding runs left, right, top, bottom. The row needs 160 + 20 + 30 = 210, so half
             // of the spare 90 plus the left 20 puts the first child at 65. Vertically each child
             // is centred by itself in the 180 left: (180 - 30) / 2 + 5 = 80 for the first.
             g.childAlignment = TextAnchor::MiddleCenter;
         },
         {{65, 80, 50, 30}, {125, 75, 70, 40}, {205, 85, 40, 20}}},
        {"row, reversed, lower right",
         false,
         {300, 200},
         -1,
         [&](auto& g) {
             plain(g);
             // Only the placing is reversed; the expected list stays in order of creation. The
             // block of 160 begins at 300 - 160 = 140 with c, then comes b at 180 and a at 250.
             g.reverseArrangement = true;
             g.childAlignment = TextAnchor::LowerRight;
         },
         {{250, 170, 50, 30}, {180, 160, 70, 40}, {140, 180, 40, 20}}},
        {"row, children expand",
         false,
         {300, 200},
         -1,
         [](auto& g) { g.spacing = 10; },
         {{0, 0, 90, 200}, {100, 0, 110, 200}, {220, 0, 80, 200}}},
        {"row too narrow: sizes between min and preferred",
         false,
         {100, 200},
         20,
         [&](auto& g) {
             // The gaps leave 80 for children who want 160 and need at least 60. Each goes (80 -
             // 60) / (160 - 60) = 0.2 of the way from its minimum to its preferred width: 20 + 0.2
             // * 30 = 26, then 30 and 24.
             plain(g);
             g.spacing = 10;
         },
         {{0, 0, 26, 30}, {36, 0, 30, 40}, {76, 0, 24, 20}}},
        {"row, sizes left to the children, centred in their cells",
         false,
         {300, 200},
         -1,
         [](auto& g) {
             g.spacing = 10;
             // Width expansion stays on, so the cells are 90, 110 and 80 wide, but the children
             // keep their own widths inside them: the first starts at (90 - 50) / 2 = 20, the
             // second at 100 + (110 - 70) / 2 = 120.
             g.childControlWidth = g.childControlHeight = false;
             g.childForceExpandHeight = false;
             g.childAlignment = TextAnchor::UpperCenter;
         },
         {{20, 0, 50, 30}, {120, 0, 70, 40}, {240, 0, 40, 20}}},
        {"column, padding, centred across",
         true,
         {300, 200},
         -1,
         [&](auto& g) {
             plain(g);
             g.spacing = 5;
             g.padding = {10, 10, 10, 0};
             g.childAlignment = TextAnchor::UpperCenter;
         },
         {{125, 10, 50, 30}, {115, 45, 70, 40}, {130, 90, 40, 20}}},
        {"column, lower left",
         true,
         {300, 200},
         -1,
         [&](auto& g) {
             plain(g);
             // Children and gaps take 100 of the 200, so the column starts at 100 to end at the
             // bottom edge.
             g.spacing = 5;
             g.childAlignment = TextAnchor::LowerLeft;
         },
         {{0, 100, 50, 30}, {0, 135, 70, 40}, {0, 180, 40, 20}}},
        {"column, reversed",
         true,
         {300, 200},
         -1,
         [&](auto& g) {
             plain(g);
             g.reverseArrangement = true;
         },
         {{0, 60, 50, 30}, {0, 20, 70, 40}, {0, 0, 40, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = AddRect("group", {0, 0}, c.parentSize);
        HorizontalOrVerticalLayoutGroup* g = nullptr;
        if (c.vertical)
            g = parent->AddComponent<VerticalLayoutGroup>();
        else
            g = parent->AddComponent<HorizontalLayoutGroup>();
        c.setup(*g);
        auto children = AddChildren(parent, c.minSize);
        rt().RunFrame();
        ExpectBoxes(children, c.expected);
        Destroy(parent);
        rt().RunFrame();
    }
}

TEST_F(LayoutGroupTest, GridPlacesCellsFromItsCorner) {
    using Setup = std::function<void(GridLayoutGroup&)>;
    struct Case {
        const char* name;
        int children;
        Setup setup;
        std::vector<Cell> expected;
    };
    const std::vector<Case> cases = {
        {"fixed column count of 0 is one column",
         3,
         [](auto& g) {
             g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g.constraintCount = 0;
             g.cellSize = {50, 40};
             g.spacing = {5, 5};
         },
         {{0, 0, 50, 40}, {0, 45, 50, 40}, {0, 90, 50, 40}}},
        {"fixed row count of 0 is one row",
         3,
         [](auto& g) {
             g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
             g.constraintCount = 0;
             g.cellSize = {50, 40};
             g.spacing = {5, 5};
         },
         {{0, 0, 50, 40}, {55, 0, 50, 40}, {110, 0, 50, 40}}},
        {"flexible: as many columns as fit",
         5,
         [](auto& g) {
             // Three columns need 3 * 80 + 2 * 10 = 260 and a fourth would need 350, more than the
             // 300 there is, so the fourth cell starts a new row.
             g.cellSize = {80, 40};
             g.spacing = {10, 10};
         },
         {{0, 0, 80, 40}, {90, 0, 80, 40}, {180, 0, 80, 40}, {0, 50, 80, 40}, {90, 50, 80, 40}}},
        {"flexible: a cell wider than the grid still gets one column",
         2,
         [](auto& g) {
             g.cellSize = {400, 40};
         },
         {{0, 0, 400, 40}, {0, 40, 400, 40}}},
        {"from the lower right corner",
         3,
         [](auto& g) {
             g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g.constraintCount = 2;
             g.cellSize = {50, 50};
             // The corner sets the filling direction within the block of cells, not where the
             // block lies: that stays at the grid's top left, and the first cell takes its lower
             // right place at (50, 50).
             g.startCorner = GridLayoutGroup::Corner::LowerRight;
         },
         {{50, 50, 50, 50}, {0, 50, 50, 50}, {50, 0, 50, 50}}},
        {"filled column by column",
         3,
         [](auto& g) {
             g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
             g.constraintCount = 2;
             g.cellSize = {50, 50};
             g.startAxis = GridLayoutGroup::Axis::Vertical;
         },
         {{0, 0, 50, 50}, {0, 50, 50, 50}, {50, 0, 50, 50}}},
        {"centred with padding",
         3,
         [](auto& g) {
             g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g.constraintCount = 2;
             g.cellSize = {50, 50};
             g.spacing = {10, 10};
             // The block is 110 by 110. Left padding leaves 280 across, so it starts at 20 + (280
             // - 110) / 2 = 105; top padding leaves 190 down, so 10 + (190 - 110) / 2 = 50.
             g.padding = {20, 0, 10, 0};
             g.childAlignment = TextAnchor::MiddleCenter;
         },
         {{105, 50, 50, 50}, {165, 50, 50, 50}, {105, 110, 50, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = AddRect("grid", {0, 0}, {300, 200});
        c.setup(*parent->AddComponent<GridLayoutGroup>());
        std::vector<GameObject*> children;
        for (int i = 0; i < c.children; ++i)
            children.push_back(AddRect("cell", {0, 0}, {10, 10}, parent));
        rt().RunFrame();
        ExpectBoxes(children, c.expected);
        Destroy(parent);
        rt().RunFrame();
    }
}

TEST_F(LayoutGroupTest, GridAsksForTheSizeOfItsCells) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        // With 2 columns, for example, the five cells make 3 rows: the width is 5 + 50 + 10 + 50 +
        // 5 = 120 and the height 3 * 40 + 2 * 10 + 10 = 150.
        Vector2 preferred;
    };
    using C = GridLayoutGroup::Constraint;
    // Five 50x40 cells, 10 apart, 5 of padding all round.
    const Case cases[] = {
        {C::FixedColumnCount, 0, {60, 250}}, {C::FixedColumnCount, 2, {120, 150}},
        {C::FixedRowCount, 0, {300, 50}},    {C::FixedRowCount, 2, {180, 100}},
        {C::Flexible, 0, {180, 100}}, // three columns fit in 200
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.constraint) * 10 + c.count);
        GameObject* parent = AddRect("grid", {0, 0}, {200, 100});
        auto* g = parent->AddComponent<GridLayoutGroup>();
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        g->cellSize = {50, 40};
        g->spacing = {10, 10};
        g->padding = {5, 5, 5, 5};
        for (int i = 0; i < 5; ++i)
            AddRect("cell", {0, 0}, {10, 10}, parent);
        rt().RunFrame();
        EXPECT_FLOAT_EQ(g->preferredWidth(), c.preferred.x);
        EXPECT_FLOAT_EQ(g->preferredHeight(), c.preferred.y);
        Destroy(parent);
        rt().RunFrame();
    }
}

TEST_F(LayoutGroupTest, SizeFitterGrowsTheContentBeforeItsChildrenArePlaced) {
    GameObject* content = AddRect("content", {0, 0}, {300, 400});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->spacing = 10;
    column->padding = {5, 5, 5, 5};
    column->childAlignment = TextAnchor::LowerLeft; // a stale height would push the children down
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto children = AddChildren(content);
    // A nested row: as tall as its tallest child.
    GameObject* row = AddRect("row", {0, 0}, {10, 10}, content);
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    // With this spacing the row asks for 50 + 4 + 70 + 4 + 40 = 168, the width it gets in the
    // column.
    h->spacing = 4;
    AddChildren(row);
    rt().RunFrame();

    // This comes to 170, down from 400. Placed against the old height, the column would start 230
    // further down, at 235 instead of 5.
    EXPECT_FLOAT_EQ(content->transform()->rect().height, 5 + 30 + 10 + 40 + 10 + 20 + 10 + 40 + 5);
    EXPECT_FLOAT_EQ(content->transform()->rect().width, 300); // unconstrained
    children.push_back(row);
    ExpectBoxes(children, {{5, 5, 50, 30}, {5, 45, 70, 40}, {5, 95, 40, 20}, {5, 125, 168, 40}});
}

TEST_F(LayoutGroupTest, LayoutElementOverridesAndLeavesOutChildren) {
    auto texture = std::make_shared<Texture>(100, 60);
    GameObject* parent = AddRect("row", {0, 0}, {300, 200});
    auto* g = parent->AddComponent<HorizontalLayoutGroup>();
    g->childForceExpandWidth = g->childForceExpandHeight = false;

    GameObject* narrowed = AddBox("narrowed", {0, 0}, {10, 10}, parent);
    narrowed->GetComponent<Image>()->sprite = Sprite::Whole(texture);
    // Only the width is overridden, so the height of 60 still comes from the picture.
    narrowed->AddComponent<LayoutElement>()->SetPreferredWidth(40); // below the picture's 100

    GameObject* floating = AddRect("floating", {123, 45}, {10, 10}, parent);
    floating->AddComponent<LayoutElement>()->ignoreLayout = true;

    GameObject* samePriority = AddBox("same priority", {0, 0}, {10, 10}, parent);
    samePriority->GetComponent<Image>()->sprite = Sprite::Whole(texture);
    auto* le = samePriority->AddComponent<LayoutElement>();
    le->SetPreferredWidth(40);
    le->layoutPriority = 0; // ties with the image: the larger size wins

    // An inactive child takes no room: its 500 would otherwise show in the group's preferred
    // width, which stays 40 + 100 = 140.
    GameObject* hidden = AddRect("hidden", {0, 0}, {10, 10}, parent);
    hidden->AddComponent<LayoutElement>()->SetPreferredWidth(500);
    hidden->SetActive(false);

    rt().RunFrame();
    ExpectBoxes({narrowed, samePriority}, {{0, 0, 40, 60}, {40, 0, 100, 60}});
    EXPECT_EQ(floating->transform()->anchoredPosition, (Vector2{123, 45}));
    EXPECT_FLOAT_EQ(g->preferredWidth(), 140);
}

} // namespace
