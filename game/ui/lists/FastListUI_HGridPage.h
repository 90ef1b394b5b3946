/*
 * Adds paging to the shared cell geometry. The page is the moving state, changed through GoToPage,
 * while the counts follow from the layout and the data.
 */
#pragma once
// A grid cut into pages of the view's width, scrolling horizontally page by page, with an
// optional page text ("2/5") and page dots.

#include "game/ui/lists/FastListUI_Cells.h"

namespace engine {
class Text;
}

namespace game {

class GridPageView_Page;

class FastListUI_HGridPage : public FastListUI_Cells {
public:
    using Cells = FastListUI_Cells;
    static constexpr float kPageSeconds = 0.6f;
    // Horizontal speed above which letting go turns a page instead of settling on the nearest.
    static constexpr float kFlickSpeed = 500;

    FastListUI_HGridPage();

    using Cells::cellWidth, Cells::cellHeight, Cells::gapH, Cells::gapV;
    engine::Handle<engine::Text> pageInfo;
    engine::Handle<GridPageView_Page> pages;
    // Counts from zero, though the text shows it plus one. A value from the window file is applied
    // when the page count first changes.
    int page = 0;

    using Cells::startX, Cells::startY, Cells::countH, Cells::countV;
    using Cells::top, Cells::left, Cells::gapH2, Cells::gapV2;
    // Both start at 1 so that divisions and clamps work before a layout.
    int countInPage = 1, pageCount = 1;

    void Fields(engine::FieldVisitor& v) override;
    void GoToItem(int idx, bool tween) override;
    using FastListUI::GoToItem;
    void GoToPage(int page, bool tween);
    // GoToPage clamps, so stepping past either end stays on that end's page.
    void NextPage() { GoToPage(page + 1, true); }
    void PrePage() { GoToPage(page - 1, true); }
    int GetIdxInPage(int idx) const { return countInPage > 0 ? idx % countInPage : 0; }
    engine::Vector2 GetItemPos(int idx) const override;

protected:
    void OnPropChanged() override;
    bool SetContenSize() override;
    void GetIdxInView(int& first, int& last) override;
    void DoAligning() override;
    void PerFramePass() override;
};

} // namespace game
