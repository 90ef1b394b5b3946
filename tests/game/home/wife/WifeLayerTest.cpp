// The retainer handbook: pages in table order with owned retainers first, counts and silhouettes,
// the separator before the pages with an opening level, the scroll to a retainer, and the detail
// popup, one at a time.

#include "tests/game/home/HomePartsScene.h"

#include "engine/text/LineBreak.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/home/marry/Windows.h"
#include "game/home/rewards/Windows.h"
#include "game/home/wife/WifeCell.h"
#include "game/home/wife/WifeDisplayLayer.h"
#include "game/home/wife/WifeLayer.h"
#include "game/home/wife/WifeTitle.h"
#include "game/home/wife/Windows.h"
#include "game/ui/window/UIManager.h"
#include "tests/support/DeclaredWindows.h"

namespace homeparts {
namespace {

using game::WifeCell;
using game::WifeDisplayLayer;
using game::WifeLayer;

// Opens the handbook and offers lookups from a retainer id to its cell, and from a cell to the
// page it belongs to.
class WifeLayerTest : public HomePartsScene {
protected:
    // With an id the list scrolls to that retainer; with nullopt it stays at the top. The ten
    // frames let loading and layout settle, since the tests read positions and sprites straight
    // afterwards.
    WifeLayer* Open(std::optional<int> id) {
        auto shown = game::UIManager::Show<WifeLayer>(id);
        EXPECT_TRUE(Finish(shown));
        rt().RunFrames(10);
        engine::GameObject* go = shown.Result();
        return go ? go->GetComponent<WifeLayer>() : nullptr;
    }
    // A cell belongs to a table entry, not to an owned copy, so an id has at most one cell even
    // when the player holds several.
    WifeCell* CellOf(WifeLayer* layer, int id) {
        for (const auto& c : layer->cells())
            if (c && c->thisID == id) return c.Get();
        return nullptr;
    }
    // A page is identified by the title object its cells share. The result keeps the order of
    // cells(), so it shows the sorting within the page. The given id must exist, as its cell is
    // used unchecked.
    std::vector<int> PageIds(WifeLayer* layer, int firstId) {
        auto* title = CellOf(layer, firstId)->ThisWifeTitle.Get();
        std::vector<int> out;
        for (const auto& c : layer->cells())
            if (c->ThisWifeTitle.Get() == title) out.push_back(c->thisID);
        return out;
    }
};

TEST(HomePartsWindows, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::WifeWindows>(uitest::ProjectRoot());
    testsupport::ExpectDeclaredWindowFiles<game::MarryWindows>(uitest::ProjectRoot());
    testsupport::ExpectDeclaredWindowFiles<game::RewardWindows>(uitest::ProjectRoot());
}

TEST(HomePartsWindows, APageShowsOwnedRetainersFirstWithTheirCounts) {
    // Arguments are the page's ids in table order and the owned ids with repeats. Owned 7, 5, 7
    // gives (5,1), (7,2), then (6,0): both groups follow the table, not the order of acquisition.
    auto order = WifeLayer::PageOrder({5, 6, 7}, {7, 5, 7});
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{5, 1}, {7, 2}, {6, 0}}));
    EXPECT_EQ(WifeLayer::PageOrder({1, 2}, {}), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}}));
}

TEST_F(WifeLayerTest, TheListShowsEveryRetainerOwnedFirstAndSilhouettesTheRest) {
    // Retainer 5 is held twice, 3 and 9 once. The first page must start 3, 5 and the second 9,
    // which shows that sorting stays within a page: 9 does not move ahead of 1.
    me().wives = {3, 5, 5, 9};
    WifeLayer* layer = Open(std::nullopt);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->cells().size(), game::ConfigMgr::Instance().confWifeInfo.Value->size());
    EXPECT_EQ(PageIds(layer, 1), (std::vector<int>{3, 5, 1, 2, 4, 6, 7}));
    EXPECT_EQ(PageIds(layer, 8), (std::vector<int>{9, 8, 10, 11, 12, 13, 14}));

    WifeCell* twice = CellOf(layer, 5);
    EXPECT_TRUE(twice->Count->gameObject()->activeSelf());
    EXPECT_EQ(twice->Count->text(), "x2");
    // Retainer 5 is second on its page after sorting, so this index counts from one.
    EXPECT_EQ(twice->InTitleIndex, 2);
    WifeCell* once = CellOf(layer, 3);
    // A single copy shows no badge, and the description appears only for retainers not owned.
    EXPECT_FALSE(once->Count->gameObject()->activeSelf());
    EXPECT_FALSE(once->Des->gameObject()->activeSelf());
    ASSERT_NE(once->Icon->sprite, nullptr);
    // No material means the picture is drawn in colour. Silhouettes use the same Icon with a
    // grayscale material instead.
    EXPECT_EQ(once->Icon->material, nullptr);
    WifeCell* missing = CellOf(layer, 6);
    EXPECT_TRUE(missing->Des->gameObject()->activeSelf());
    EXPECT_EQ(missing->Des->text(), missing->ThisConfig->desc);
    ASSERT_NE(missing->Icon->material, nullptr);
    EXPECT_TRUE(missing->Icon->material->grayscale);

    // One separator, right before the first page with an opening level, whatever the level.
    int separators = 0;
    for (const auto& child : layer->ItemFather->gameObject()->children())
        if (child->name().rfind("LockTitle", 0) == 0) {
            ++separators;
            // Order on screen follows sibling order, so the object directly after the separator
            // must be a page title. Reading it by index also fails if a cell slips in between.
            const int at = child->GetSiblingIndex();
            auto* next = layer->ItemFather->gameObject()->GetChild(at + 1)->GetComponent<game::WifeTitle>();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->Name->text(), "奇人异士");
        }
    EXPECT_EQ(separators, 1);
    EXPECT_NEAR(layer->ItemFather->anchoredPosition.y, 0, 0.01) << "no argument, no scroll";
}

TEST_F(WifeLayerTest, NoCardTextEndsOnALoneCharacter) {
    // Descriptions show only on unowned retainers, so owning none puts as many texts as possible
    // under test.
    me().wives = {};
    WifeLayer* layer = Open(std::nullopt);
    ASSERT_NE(layer, nullptr);
    rt().RunFrames(2); // laid out
    int wrapped = 0;
    for (const auto& cell : layer->cells()) {
        // Checks the parents as well, since a text on a hidden branch may have no line data from
        // layout.
        if (!cell->Des->gameObject()->activeInHierarchy()) continue;
        const auto cps = engine::DecodeUtf8(cell->Des->text());
        const auto& lines = cell->Des->cachedTextGenerator().lines();
        // A text on one line has no last line left over from wrapping and is skipped.
        if (lines.size() < 2) continue;
        ++wrapped;
        // Closing marks go with the character before them: "笔。" is one character alone.
        int ideographs = 0;
        // The line's range is half-open and indexes code points, which is why the text was decoded
        // first: a Chinese character takes three bytes in UTF-8.
        for (int k = lines.back().startCharIdx; k < lines.back().endCharIdx; ++k)
            if (!engine::CannotStartLine(cps[static_cast<size_t>(k)])) ++ideographs;
        EXPECT_GE(ideographs, 2) << cell->ThisConfig->desc;
    }
    // Without this the test would pass if no text wrapped and the loop checked nothing.
    EXPECT_GT(wrapped, 0) << "some card text wraps";
}

TEST_F(WifeLayerTest, OpenedOnARetainerItScrollsToItOrToItsPageHeader) {
    // With nothing owned the pages keep table order, so where a retainer sits does not depend on
    // sorting.
    me().wives = {};
    struct Case {
        int id;
        bool toCell; // else to its page's header
    } cases[] = {{5, true}, {9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        WifeLayer* layer = Open(c.id);
        ASSERT_NE(layer, nullptr);
        WifeCell* cell = CellOf(layer, c.id);
        engine::RectTransform* anchor = c.toCell ? cell->transform() : cell->ThisWifeTitle->transform();
        // The anchor's top edge is at the top of the list's view.
        auto* view = layer->ThisScrollRect->viewRect();
        const engine::Vector3 w = anchor->position();
        // The anchor's position is its pivot, so the distance from pivot to top edge is added. A
        // pivot at 120 in the view with a rect reaching 40 above it gives a top of 160.
        const float top = view->InverseTransformPoint({w.x, w.y}).y + anchor->rect().max().y;
        EXPECT_NEAR(top, view->rect().max().y, 2);
        // Rules out a list that never moved and happened to have the anchor near the top.
        EXPECT_GT(layer->ItemFather->anchoredPosition.y, 100);
        // Each case needs a newly opened list, as the scroll target is given on opening. The two
        // frames let the old window go first.
        layer->OnClose();
        rt().RunFrames(2);
    }
}

TEST_F(WifeLayerTest, ATapOpensOneDetailPopupWithTheRetainersTexts) {
    me().wives = {2, 2, 2};
    WifeLayer* layer = Open(std::nullopt);
    WifeCell* cell = CellOf(layer, 2);
    ASSERT_TRUE(testsupport::Tap(cell->gameObject()));
    // Started without waiting while the first popup is still opening. It must be dropped: one
    // popup remains, and it shows retainer 2, not 1.
    WifeDisplayLayer::Show(CellOf(layer, 1)).Forget(); // a second tap right after
    rt().RunFrames(40);
    auto popups = gameUI()->GetComponentsInChildren<WifeDisplayLayer>();
    ASSERT_EQ(popups.size(), 1u);
    WifeDisplayLayer* popup = popups[0];
    EXPECT_EQ(popup->Name->text(), "顾清如");
    EXPECT_TRUE(popup->Count->gameObject()->activeSelf());
    EXPECT_EQ(popup->Count->text(), "x3");
    // Compared with the tapped cell's own table entry, so the texts must belong to that retainer.
    EXPECT_EQ(popup->SmallText->text(), cell->ThisConfig->text1);
    EXPECT_EQ(popup->StoryText->text(), cell->ThisConfig->text2);
    EXPECT_TRUE(popup->StoryTitle->activeSelf());
    EXPECT_EQ(popup->Icon->sprite, cell->Icon->sprite);
    EXPECT_EQ(popup->Icon->material, nullptr);

    popup->OnClose();
    rt().RunFrames(2);
    // The popup state has to be released on closing, or the next Show would be refused like the
    // second tap above.
    EXPECT_FALSE(WifeDisplayLayer::IsShow());
    // An unowned retainer shows as a silhouette without a count.
    WifeDisplayLayer::Show(CellOf(layer, 1)).Forget();
    rt().RunFrames(40);
    // The earlier vector holds a pointer to the closed popup, so it is fetched again instead of
    // reused.
    popups = gameUI()->GetComponentsInChildren<WifeDisplayLayer>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(popups[0]->Count->gameObject()->activeSelf());
    ASSERT_NE(popups[0]->Icon->material, nullptr);
}

} // namespace
} // namespace homeparts
