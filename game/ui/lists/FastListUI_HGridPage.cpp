/*
 * Cuts the cells into pages as wide as the view and moves between them. OnPropChanged sets the
 * cells per page, SetContenSize turns the element count into pages, and GetItemPos and
 * GetIdxInView use those same numbers to map elements to places. GoToItem, DoAligning and a
 * changed page count all move through GoToPage, which clamps and stores the page that PerFramePass
 * then shows.
 */
#include "game/ui/lists/FastListUI_HGridPage.h"

#include "game/ui/lists/GridPageView_Page.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector2;

// Both axes spread their cells from padding to padding; a changed layout snaps to its page.
FastListUI_HGridPage::FastListUI_HGridPage() : FastListUI_Cells(false, Fit::Even, Fit::Even) {
    // With countInPage starting at 1 as well, GetItemPos has nonzero divisors before the first
    // layout.
    countH = 1;
    alignToItem = true;
}

void FastListUI_HGridPage::Fields(engine::FieldVisitor& v) {
    FastListUI::Fields(v);
    v.Field("cellWidth", cellWidth);
    v.Field("cellHeight", cellHeight);
    v.Field("gapH", gapH);
    v.Field("gapV", gapV);
    v.Field("pageInfo", pageInfo);
    v.Field("pages", pages);
    v.Field("page", page);
}

void FastListUI_HGridPage::OnPropChanged() {
    FastListUI_Cells::OnPropChanged();
    countInPage = countV * countH;
}

Vector2 FastListUI_HGridPage::GetItemPos(int idx) const {
    // Cells fill a page row by row before the next page starts: with 3 across and 2 down, element
    // 10 is on page 1 in slot 4, so column 1, row 1.
    int p = idx / countInPage, q = idx % countInPage;
    int c = q % countH, r = q / countH;
    return {startX + ViewSize().x * p + (cellWidth + gapH2) * c, -(startY + (cellHeight + gapV2) * r)};
}

bool FastListUI_HGridPage::SetContenSize() {
    // An empty list still has one page; 13 elements at 6 a page give 3.
    pageCount = std::max(1, listmath::CeilDiv(std::max(0, dnum), countInPage));
    return ApplyContentLength(ViewSize().x * pageCount, false);
}

void FastListUI_HGridPage::GetIdxInView(int& first, int& last) {
    first = 0;
    last = -1;
    float W = ViewSize().x;
    if (dnum <= 0 || W <= 0) return;
    // Takes the page under the view's left edge and the one after it, since both show during a
    // scroll: at x = -500 with a width of 400, g is 1, and 6 cells a page give 6 to 17, cut to the
    // data.
    int g = listmath::FloorDiv(-content->anchoredPosition.x, W);
    first = std::clamp(g * countInPage, 0, dnum - 1);
    last = std::clamp((g + 2) * countInPage - 1, 0, dnum - 1);
}

void FastListUI_HGridPage::DoAligning() {
    aligning_ = false;
    float W = ViewSize().x;
    if (W <= 0) return;
    // The page under the view's centre wins: x = -500 at width 400 gives 700 / 400, so page 1. A
    // flick then goes one page further, forwards when the content moves left.
    int g = listmath::FloorDiv(W / 2 - content->anchoredPosition.x, W);
    float speed = scrollRect ? scrollRect->velocity.x : 0;
    if (std::abs(speed) > kFlickSpeed) g += speed < 0 ? 1 : -1;
    GoToPage(std::clamp(g, 0, pageCount - 1), true);
}

void FastListUI_HGridPage::GoToPage(int p, bool tween) {
    FirstEnable();
    page = std::clamp(p, 0, std::max(0, pageCount - 1));
    // Earlier motion is stopped first, or it would go on pulling the content away from the new
    // target.
    StopScrolling();
    goTween.Kill();
    Vector2 target{-ViewSize().x * page, 0};
    if (tween) {
        AnimateContentTo(target, kPageSeconds);
    } else {
        content->anchoredPosition = target;
        SetElastic();
        PerFramePass();
    }
}

void FastListUI_HGridPage::GoToItem(int idx, bool tween) {
    FirstEnable();
    GoToPage(countInPage > 0 ? idx / countInPage : 0, tween);
}

void FastListUI_HGridPage::PerFramePass() {
    int before = pageCount;
    FastListUI::PerFramePass();
    // A changed count can leave page past the end or the content misplaced. GoToPage runs this
    // pass again, and that ends once the count holds steady.
    if (pageCount != before) GoToPage(page, false);
    if (pageInfo) pageInfo->SetText(std::to_string(page + 1) + "/" + std::to_string(pageCount));
    if (pages) pages->UpdatePage(page, pageCount);
}

} // namespace game
