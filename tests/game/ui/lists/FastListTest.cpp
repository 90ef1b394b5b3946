/*
 * Builds recycling lists and grids of known size, scrolls them to chosen offsets and checks
 * positions, content size, live ranges, snapping, rebinding and pooling against numbers worked out
 * by hand. A test makes its list with MakeList, which applies the settings before the list wakes,
 * then passes rows through SetDataSource and either reads the layout at once or runs frames for
 * work that takes time. Offsets go straight onto the content's anchoredPosition: y grows as a
 * vertical list scrolls down, x turns negative as a horizontal one scrolls right. Unless a test
 * sets other sizes, cells are 100 with a gap of 4, a step of 104.
 */
#include "game/ui/lists/FastListUI_HGridPage.h"
#include "game/ui/lists/FastListUI_HList.h"
#include "game/ui/lists/FastListUI_VGridList.h"
#include "game/ui/lists/FastListUI_VList.h"
#include "game/ui/lists/GridPageView_Page.h"
#include "tests/game/ui/lists/ListScene.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

using namespace engine;
using game::FastListUI_HGridPage;
using game::FastListUI_HList;
using game::FastListUI_VGridList;
using game::FastListUI_VList;
using game::ListData;
using game::Padding;
using uitest::MakeList;
using uitest::Rows;

namespace {

class FastListTest : public uitest::UiTestScene {
protected:
    // The item bound to element `idx`, none when it is not live.
    static game::TextListItem* ItemAt(game::FastListUI& list, int idx) {
        auto it = list.items().find(idx);
        // The cast holds because MakeList puts a TextListItem on the seed of each list built here.
        return it == list.items().end() ? nullptr : static_cast<game::TextListItem*>(it->second.Get());
    }
    static void ExpectRange(game::FastListUI& list, int first, int last) {
        // Both ends are inclusive, so an empty range reads as 0 to -1.
        auto [f, l] = list.IdxInView();
        EXPECT_EQ(f, first);
        EXPECT_EQ(l, last);
    }
};

// Where an item's centre should be inside the content. Vertical lists measure x from the middle,
// horizontal lists measure y from it, and grids measure from the top left corner; y falls below
// zero going down.
struct PosCase {
    int idx;
    Vector2 pos;
};

TEST_F(FastListTest, AVerticalListPlacesItsRowsAtTheStepBelowThePadding) {
    // 1000 high with padding (10, 20, 30, 40): ten rows of 100 + 4 show at once, a partial one included.
    auto* list = MakeList<FastListUI_VList>(gameUI(), {600, 1000}, {10, 20, 30, 40}, [](auto&) {});
    list->SetDataSource(Rows(50));
    // 1000 / 104 is about 9.6, so ten rows are needed to cover the view.
    EXPECT_EQ(list->countV, 10);
    EXPECT_FLOAT_EQ(list->startY, 80);
    EXPECT_EQ(list->cellSize(), (Vector2{570, 100}));
    // y starts at top padding 30 plus half a cell, 80, and drops 104 a row: row 1 is at -184. x is
    // half the difference of the side paddings, (10 - 20) / 2 = -5.
    for (PosCase c : {PosCase{0, {-5, -80}}, PosCase{1, {-5, -184}}, PosCase{49, {-5, -(80 + 104 * 49)}}}) {
        SCOPED_TRACE(c.idx);
        EXPECT_EQ(list->GetItemPos(c.idx), c.pos);
    }
    // Fifty steps less the gap after the last row, plus the top and bottom padding of 70.
    EXPECT_FLOAT_EQ(list->content->sizeDelta.y, 104 * 50 - 4 + 70);
    EXPECT_TRUE(list->scrollRect->enabled());
    ExpectRange(*list, 0, 10);
    ASSERT_NE(ItemAt(*list, 3), nullptr);
    EXPECT_EQ(ItemAt(*list, 3)->transform()->anchoredPosition, list->GetItemPos(3));
    EXPECT_EQ(ItemAt(*list, 3)->label->text(), "3");
    // Row 4 covers 446 to 546 from the content's top (30 + 4 × 104, then 100 more), so at offset
    // 520 its lower part still shows and it must stay live. The last index is the first plus
    // countV.
    list->content->anchoredPosition = {0, 520};
    ExpectRange(*list, 4, 14);

    // Distributed: equal slots of the view, one row centred in each.
    auto* spread = MakeList<FastListUI_VList>(gameUI(), {600, 1000}, {10, 20, 30, 40},
                                              [](auto& l) { l.distributed = true; });
    spread->SetDataSource(Rows(50));
    EXPECT_EQ(spread->countV, 5); // 930 / (100 + 2 × 40)
    // Five slots share the full 1000, 200 each, which leaves 100 between rows of 100. Padding
    // counts when fitting the rows but not in the slot size, so the first centre is at 100 and the
    // content is 200 × 50 with nothing added.
    EXPECT_FLOAT_EQ(spread->gapV2, 100);
    EXPECT_EQ(spread->GetItemPos(2), (Vector2{-5, -(100 + 200 * 2)}));
    EXPECT_FLOAT_EQ(spread->content->sizeDelta.y, 200 * 50);
}

TEST_F(FastListTest, AHorizontalListRunsItsColumnsToTheRight) {
    auto* list = MakeList<FastListUI_HList>(gameUI(), {600, 300}, {10, 20, 30, 40}, [](auto&) {});
    list->SetDataSource(Rows(20));
    EXPECT_EQ(list->countH, 6);
    EXPECT_EQ(list->cellSize(), (Vector2{100, 230}));
    // x starts at left padding 10 plus half a cell. y is (40 - 30) / 2 = 5, upwards, because the
    // bottom padding is the larger one.
    for (PosCase c : {PosCase{0, {60, 5}}, PosCase{7, {60 + 104 * 7, 5}}}) {
        SCOPED_TRACE(c.idx);
        EXPECT_EQ(list->GetItemPos(c.idx), c.pos);
    }
    EXPECT_FLOAT_EQ(list->content->sizeDelta.x, 104 * 20 - 4 + 30);
    EXPECT_EQ(list->content->anchorMin, (Vector2{0, 0.5f}));
    // Column 4 ends at 10 + 4 × 104 + 100 = 526, so 520 of scroll leaves a sliver of it in view
    // and the range starts there.
    list->content->anchoredPosition = {-520, 0};
    ExpectRange(*list, 4, 10);
}

TEST_F(FastListTest, AVerticalGridSpreadsItsColumnsAndANarrowFixedGridKeepsOne) {
    auto* grid = MakeList<FastListUI_VGridList>(gameUI(), {600, 800}, {}, [](auto&) {});
    grid->SetDataSource(Rows(23));
    EXPECT_EQ(grid->countH, 5);
    // Five cells take 500 of the 600, and the 100 left over is split across the four gaps between
    // them.
    EXPECT_FLOAT_EQ(grid->gapH2, 25);
    EXPECT_EQ(grid->countV, 8);
    // Items fill a row before starting the next. Item 7 is column 2 of row 1: x = 50 + 2 × 125 =
    // 300, y = -(50 + 104) = -154.
    for (PosCase c : {PosCase{0, {50, -50}}, PosCase{7, {300, -154}}, PosCase{22, {300, -(50 + 104 * 4)}}}) {
        SCOPED_TRACE(c.idx);
        EXPECT_EQ(grid->GetItemPos(c.idx), c.pos);
    }
    // Five rows fit in the view: no scrolling, the content stays at the view's size.
    EXPECT_FLOAT_EQ(grid->content->sizeDelta.y, 800);
    EXPECT_FALSE(grid->scrollRect->enabled());
    // countV would allow eight rows, but the range stops at the last element.
    ExpectRange(*grid, 0, 22);

    // Too narrow for one column at the fixed gap: still one column, no division by zero.
    auto* narrow = MakeList<FastListUI_VGridList>(gameUI(), {80, 400}, {},
                                                  [](auto& l) { l.distributedH = false; });
    narrow->SetDataSource(Rows(6));
    EXPECT_EQ(narrow->countH, 1);
    // With one column the index is the row. x stays at half a cell, 50, although the view is only
    // 80 wide.
    EXPECT_EQ(narrow->GetItemPos(3), (Vector2{50, -(50 + 104 * 3)}));
    EXPECT_FLOAT_EQ(narrow->content->sizeDelta.y, 104 * 6 - 4);
}

TEST_F(FastListTest, APageGridCutsItsItemsIntoPagesOfTheViewsWidth) {
    uitest::ListParts parts;
    auto* grid = MakeList<FastListUI_HGridPage>(gameUI(), {520, 460}, {8, 8, 8, 8}, [](auto& l) {
        l.cellWidth = 150;
        l.cellHeight = 96;
        l.gapH = 10;
        l.gapV = 12;
    }, &parts);
    grid->SetDataSource(Rows(23));
    EXPECT_EQ(grid->countH, 3);
    EXPECT_EQ(grid->countV, 4);
    EXPECT_EQ(grid->countInPage, 12);
    // The gaps set above only decide how many cells fit; the space left is then shared out again.
    // Across: (520 - 16 - 3 × 150) / 2 = 27. Down: (460 - 16 - 4 × 96) / 3 = 20.
    EXPECT_FLOAT_EQ(grid->gapH2, 27);
    EXPECT_FLOAT_EQ(grid->gapV2, 20);
    // Item 13 is the second cell of page 1: one page width of 520 and one column step of 150 + 27
    // past the first cell's x of 83. Item 11 closes page 0, in column 2 of row 3.
    for (PosCase c : {PosCase{0, {83, -56}}, PosCase{13, {83 + 520 + 177, -56}}, PosCase{11, {83 + 354, -(56 + 116 * 3)}}}) {
        SCOPED_TRACE(c.idx);
        EXPECT_EQ(grid->GetItemPos(c.idx), c.pos);
    }
    EXPECT_EQ(grid->pageCount, 2);
    // Pages are as wide as the whole view, padding included, so two of them make 1040 even though
    // the second is not full.
    EXPECT_FLOAT_EQ(grid->content->sizeDelta.x, 1040);
    ExpectRange(*grid, 0, 22); // this page and the next
    EXPECT_EQ(grid->GetIdxInPage(13), 1);
}

TEST_F(FastListTest, AnEmptyPageGridHasOnePageAndStaysOnIt) {
    auto* grid = MakeList<FastListUI_HGridPage>(gameUI(), {520, 460}, {}, [](auto&) {});
    auto* info = GameObject::Create("PageInfo", gameUI())->AddComponent<Text>();
    grid->pageInfo = info;
    // An empty data source still counts as one page, so the label reads 1/1 and the page number
    // has a valid value, 0, to hold.
    grid->SetDataSource(ListData{});
    rt().RunFrame();
    EXPECT_EQ(grid->pageCount, 1);
    EXPECT_EQ(info->text(), "1/1");
    ExpectRange(*grid, 0, -1);
    EXPECT_TRUE(grid->items().empty());
    EXPECT_FALSE(grid->scrollRect->enabled());
    grid->NextPage();
    // Time for a page move to play out: had one started, the page or the content would have
    // changed by the checks below.
    rt().RunFor(0.7);
    EXPECT_EQ(grid->page, 0);
    grid->PrePage();
    rt().RunFor(0.7);
    EXPECT_EQ(grid->page, 0);
    EXPECT_EQ(grid->content->anchoredPosition, (Vector2{0, 0}));
    grid->GoToItem(5, false); // nothing to go to: stays
    EXPECT_EQ(grid->page, 0);
}

TEST_F(FastListTest, NoDataNoPitchOrNoViewGivesAnEmptyRangeAndNoItems) {
    auto* none = MakeList<FastListUI_VList>(gameUI(), {600, 1000}, {}, [](auto&) {});
    // No data source was ever set here, unlike the empty one given to the page grid above.
    EXPECT_EQ(none->DataCount(), 0);
    rt().RunFrame();
    ExpectRange(*none, 0, -1);
    none->GoToItem(3, true);
    EXPECT_EQ(none->content->anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(none->content->sizeDelta, (Vector2{600, 1000}));

    auto* flat = MakeList<FastListUI_VList>(gameUI(), {600, 1000}, {}, [](auto& l) {
        // No height and no gap make the row step 0, the number an offset would be divided by to
        // find a row.
        l.cellHeight = 0;
        l.gapV = 0;
    });
    flat->SetDataSource(Rows(10));
    rt().RunFrame();
    ExpectRange(*flat, 0, -1);
    // Has no result to compare: the call must simply return when the step is 0.
    flat->GoToItem(5, false);

    // A view of 0 by 0 fits no cells, so there is no page size to divide ten rows by.
    auto* blind = MakeList<FastListUI_HGridPage>(gameUI(), {0, 0}, {}, [](auto&) {});
    blind->SetDataSource(Rows(10));
    rt().RunFrame();
    ExpectRange(*blind, 0, -1);
    blind->GoToPage(3, false);
    ExpectRange(*blind, 0, -1);
}

TEST_F(FastListTest, GoingToAnItemScrollsOnlyWhenItIsNotFullyInView) {
    auto* list = MakeList<FastListUI_VList>(gameUI(), {600, 1000}, {}, [](auto&) {});
    list->SetDataSource(Rows(50)); // step 104, content 5196
    struct Case {
        const char* what;
        float from;
        int idx;
        float to;
    };
    const Case cases[] = {
        {"already between the first and the first hidden row", 0, 5, 0},
        {"the first visible row goes to the top edge", 208, 2, 208},
        {"a row above the view comes to the top", 1040, 3, 312},
        {"a row below the view comes to the bottom edge", 0, 20, 104 * 12},
        {"the last row: clamped to the end", 0, 49, 5196 - 1000},
    };
    // Row 20 lands at 104 × 12: rows 12 to 20 are nine whole rows, 932 high, the most that fit in
    // 1000, and the top edge stays on a row. Row 49 would need 104 × 41 = 4264, past the end, so
    // it stops at 4196.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list->content->anchoredPosition = {0, c.from};
        list->GoToItem(c.idx, false);
        EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, c.to);
        // No frame has run since GoToItem, so a jump without animation has to bind the rows it
        // lands on itself.
        EXPECT_NE(ItemAt(*list, c.idx), nullptr);
    }
    // By element, animated: there after the 1 s scroll.
    list->content->anchoredPosition = {0, 0};
    // Going by element finds its index first: row 30 is below the view and lands at 30 - 8 = 22
    // steps.
    list->GoToItem(list->DataSource()->at(30), true);
    rt().RunFor(1.1);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, 104 * 22);
    // A new object is not among the rows, so the list must stay where the last scroll left it.
    list->GoToItem(game::MakeListValue(std::string("not in the list")), false);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, 104 * 22);
}

TEST_F(FastListTest, AfterADragTheListSnapsToAWholeRowAndThePageGridToAPage) {
    auto* list = MakeList<FastListUI_VList>(gameUI(), {600, 1000}, {}, [](auto& l) { l.alignToItem = true; });
    list->SetDataSource(Rows(50));
    rt().RunFor(1.1); // the first snap, at rest
    // 250 / 104 is about 2.4, so the list is inside row 2 and should settle at 2 × 104 = 208.
    list->content->anchoredPosition = {0, 250};
    PointerEventData e;
    list->OnEndDrag(e);
    EXPECT_TRUE(list->aligning());
    rt().RunFor(1.1);
    EXPECT_FALSE(list->aligning());
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, 208);
    // Must hold once the snap is over, so that later drags have the elastic edges.
    EXPECT_EQ(list->scrollRect->movementType, ScrollRect::MovementType::Elastic);

    auto* grid = MakeList<FastListUI_HGridPage>(gameUI(), {520, 460}, {}, [](auto&) {});
    grid->SetDataSource(Rows(80)); // 20 to a page: four pages
    rt().RunFor(0.7);
    struct Case {
        const char* what;
        float x, speed;
        int page;
    };
    const Case cases[] = {
        {"past half a page: the next page", -300, 0, 1},
        {"short of half a page: back", -600, 0, 1},
        {"a flick to the left goes one page on", -100, -600, 1},
        {"a flick to the right goes one page back", -1100, 600, 1},
        {"never past the last page", -2000, -900, 3},
    };
    // The cases run on one grid, so each starts with the page the last one left. The target still
    // comes from the offset and speed: the flick at -100 starts with page 1 current and must end
    // on 1, not 2, and the one at -1100, just past page 2 at -1040, must end on 1, not 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        grid->content->anchoredPosition = {c.x, 0};
        grid->scrollRect->velocity = {c.speed, 0};
        grid->OnEndDrag(e);
        rt().RunFor(0.7);
        EXPECT_EQ(grid->page, c.page);
        // The tolerance lets the animated move stop a fraction of a unit away from the page edge.
        EXPECT_NEAR(grid->content->anchoredPosition.x, -520.f * c.page, 0.5f);
    }
}

TEST_F(FastListTest, AHorizontalListGoesToAndSnapsToWholeColumnsLeftwards) {
    // Content x is negative as it scrolls: the same steps as the vertical list, mirrored.
    auto* list = MakeList<FastListUI_HList>(gameUI(), {1000, 300}, {}, [](auto& l) { l.alignToItem = true; });
    list->SetDataSource(Rows(50)); // step 104, content 5196
    rt().RunFor(1.1);
    struct GoCase {
        const char* what;
        float from;
        int idx;
        float to;
    };
    const GoCase goCases[] = {
        {"already in view", 0, 5, 0},
        {"a column left of the view comes to the left edge", -1040, 3, -312},
        {"a column right of the view comes to the right edge", 0, 20, -104 * 12},
        {"the last column: clamped to the end", 0, 49, -(5196 - 1000)},
    };
    // Column 20 ends up with columns 12 to 20 in view, so x is -104 × 12. Column 49 would ask for
    // -4264 and is held at the end, -4196.
    for (const auto& c : goCases) {
        SCOPED_TRACE(c.what);
        list->content->anchoredPosition = {c.from, 0};
        list->GoToItem(c.idx, false);
        EXPECT_FLOAT_EQ(list->content->anchoredPosition.x, c.to);
        EXPECT_NE(ItemAt(*list, c.idx), nullptr);
    }
    struct SnapCase {
        const char* what;
        float speed;
        float to;
    };
    const SnapCase snapCases[] = {
        {"at rest: the column it is in", 0, -208},
        {"drifting left: the next column", -100, -312},
        {"drifting right: the column it is in", 100, -208},
    };
    // -250 lies between column 2 at -208 and column 3 at -312. Only leftward speed picks the
    // further one; at rest or moving right, the list falls back to column 2.
    for (const auto& c : snapCases) {
        SCOPED_TRACE(c.what);
        list->content->anchoredPosition = {-250, 0};
        list->scrollRect->velocity = {c.speed, 0};
        PointerEventData e;
        list->OnEndDrag(e);
        rt().RunFor(1.1);
        EXPECT_FALSE(list->aligning());
        EXPECT_FLOAT_EQ(list->content->anchoredPosition.x, c.to);
    }
}

TEST_F(FastListTest, ASameCountDataChangeRebindsOnlyChangedOrDirtyElements) {
    struct Row : game::ListViewItemDataDirtyable {};
    auto a = std::make_shared<Row>(), b = std::make_shared<Row>(), c = std::make_shared<Row>();
    auto* list = MakeList<FastListUI_VList>(gameUI(), {600, 1000}, {}, [](auto&) {});
    list->SetDataSource(ListData{a, b, c});
    rt().RunFrame();
    int binds[3];
    // Counts are taken as a baseline after the first frame, so the checks do not depend on how
    // many binds the setup took.
    for (int i = 0; i < 3; ++i) binds[i] = ItemAt(*list, i)->binds();
    float contentHeight = list->content->sizeDelta.y;

    auto b2 = std::make_shared<Row>();
    // The object stays the same, so the flag is the only sign that its row must be bound again.
    // Binding clears it, or the row would be rebound at the next change too.
    c->dirty = true;
    list->SetDataSource(ListData{a, b2, c});
    EXPECT_EQ(ItemAt(*list, 0)->binds(), binds[0]);     // same object, clean: left alone
    EXPECT_EQ(ItemAt(*list, 1)->binds(), binds[1] + 1); // another object
    EXPECT_EQ(ItemAt(*list, 1)->Data(), b2);
    EXPECT_EQ(ItemAt(*list, 2)->binds(), binds[2] + 1); // same object, dirty
    EXPECT_FALSE(c->dirty);
    EXPECT_FLOAT_EQ(list->content->sizeDelta.y, contentHeight);

    list->Refresh(); // every live item, even unchanged
    EXPECT_EQ(ItemAt(*list, 0)->binds(), binds[0] + 1);
}

TEST_F(FastListTest, ItemsLeavingTheViewArePooledAndNeitherDrawNorTakeTaps) {
    uitest::ListParts parts;
    auto* list = MakeList<FastListUI_VList>(gameUI(), {600, 400}, {}, [](auto&) {}, &parts);
    list->SetDataSource(Rows(100));
    rt().RunFrames(120); // the preload walks every element once, one a frame
    EXPECT_FALSE(list->preloading());
    int made = parts.content->gameObject()->childCount() + parts.pool->gameObject()->childCount();
    // The view is 400 high, so countV is 4 and at most 7 items may exist for 100 rows, even after
    // the preload has visited them all.
    EXPECT_LE(made, list->countV + 3); // only the view's rows and one more were ever made

    // Jumps to row 50, far enough that none of the first rows can stay live.
    list->content->anchoredPosition = {0, 104 * 50};
    rt().RunFrame();
    ASSERT_GT(parts.pool->gameObject()->childCount(), 0);
    EXPECT_FALSE(parts.pool->gameObject()->activeSelf());
    GameObject* pooled = parts.pool->gameObject()->GetChild(0);
    // The item keeps its own active flag. The inactive pool above it is what turns it off in the
    // hierarchy, so moving it back under the content is enough to show it.
    EXPECT_TRUE(pooled->activeSelf());
    EXPECT_FALSE(pooled->activeInHierarchy());
    EXPECT_EQ(ItemAt(*list, 0), nullptr);
    ASSERT_NE(ItemAt(*list, 50), nullptr);
    EXPECT_EQ(ItemAt(*list, 50)->label->text(), "50");
    EXPECT_EQ(ItemAt(*list, 50)->gameObject()->name(), "Seed_50");
    // The same total as before the jump: the new rows were served from existing items.
    EXPECT_EQ(parts.content->gameObject()->childCount() + parts.pool->gameObject()->childCount(), made);

    // A list set up without a pool makes a hidden one of its own.
    auto* bare = MakeList<FastListUI_VList>(gameUI(), {600, 400}, {}, [](auto& l) { l.poolRoot = nullptr; });
    bare->SetDataSource(Rows(100));
    // Only one frame runs here, so the preload is still under way and its extra item can be in the
    // content.
    bare->content->anchoredPosition = {0, 104 * 50};
    rt().RunFrame();
    ASSERT_TRUE(bare->poolRoot);
    EXPECT_FALSE(bare->poolRoot->gameObject()->activeSelf());
    EXPECT_LE(bare->content->gameObject()->childCount(), bare->countV + 2); // the view's rows and a preloaded one
    EXPECT_LE(bare->content->gameObject()->childCount() + bare->poolRoot->gameObject()->childCount(),
              bare->countV + 3);
}

TEST_F(FastListTest, PageDotsFollowThePageGrid) {
    auto* grid = MakeList<FastListUI_HGridPage>(gameUI(), {520, 460}, {}, [](auto&) {});
    GameObject* dotsGo = GameObject::Create("Dots", gameUI());
    GameObject* seed = GameObject::Create("Dot", dotsGo);
    auto* seedToggle = seed->AddComponent<Toggle>();
    auto* dots = dotsGo->AddComponent<game::GridPageView_Page>();
    dots->pageSeed = seedToggle;
    grid->pages = dots;
    grid->SetDataSource(Rows(50)); // 20 to a page: three pages
    rt().RunFrame();
    // Exactly one child a page, although the seed was itself created under this object: no spare
    // template may be left among the dots.
    ASSERT_EQ(dotsGo->childCount(), 3);
    EXPECT_TRUE(dotsGo->GetChild(0)->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(dotsGo->GetChild(2)->GetComponent<Toggle>()->isOn());
    // A jump without animation has to move the lit dot at once, as no frame runs before the
    // checks.
    grid->GoToPage(2, false);
    EXPECT_TRUE(dotsGo->GetChild(2)->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(dotsGo->GetChild(0)->GetComponent<Toggle>()->isOn());
    // Going from three pages to one leaves the current page, 2, out of range, so it must fall back
    // to 0. The extra dots are switched off but stay as children.
    grid->SetDataSource(Rows(10)); // one page: the other dots go
    rt().RunFrame();
    EXPECT_TRUE(dotsGo->GetChild(0)->activeSelf());
    EXPECT_FALSE(dotsGo->GetChild(1)->activeSelf());
    EXPECT_FALSE(dotsGo->GetChild(2)->activeSelf());
    EXPECT_EQ(grid->page, 0);
}

TEST_F(FastListTest, PaddingHashAndEquality) {
    // The order is left, right, top, bottom, so horizontal() is 1 + 2 and vertical() is 3 + 4.
    Padding a{1, 2, 3, 4}, b{1, 2, 3, 4}, c{1, 2, 3, 5};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FLOAT_EQ(a.horizontal(), 3);
    EXPECT_FLOAT_EQ(a.vertical(), 7);

    // Left's bits as they are, right's shifted left by 2 (bits past the top fall off), top's and
    // bottom's shifted right by 2 and 1 keeping the sign, all four XORed.
    struct Case {
        Padding padding;
        // Traced for {1, 2, 3, 4}: 0x3F800000, then 0x40000000 shifted out to 0, 0x40400000 down
        // to 0x10100000 and 0x40800000 down to 0x20400000; XORed they give 0x0FD00000.
        uint32_t hash;
    } cases[] = {
        {{0, 0, 0, 0}, 0},
        {{1.5f, 0, 0, 0}, 0x3FC00000}, // 1.5f is 0x3FC00000
        {{0, 1.5f, 0, 0}, 0xFF000000},
        {{0, 0, -2, 0}, 0xF0000000},   // -2f is 0xC0000000
        {{0, 0, 0, -2}, 0xE0000000},
        {{1, 2, 3, 4}, 0x0FD00000},
        {{4, 3, 2, 1}, 0x4E400000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(c.padding.GetHashCode()), c.hash)
            << c.padding.left << " " << c.padding.right << " " << c.padding.top << " " << c.padding.bottom;
}

} // namespace
