/*
 * Declares a list that places its items page by page. The public settings describe cells and gaps,
 * the second group of fields holds the working geometry, and the overrides fit both into the
 * shared behaviour of FastListUI.
 */
#pragma once
// A grid cut into pages of the view's width, scrolling horizontally page by page, with an
// optional page text ("2/5") and page dots.

#include "game/ui/FastListUI.h"

namespace engine {
class Text;
}

namespace game {

class GridPageView_Page;

class FastListUI_HGridPage : public FastListUI {
public:
    static constexpr float kPageSeconds = 0.6f;
    static constexpr float kFlickSpeed = 500;

    float cellWidth = 100;
    float cellHeight = 100;
    float gapH = 4;
    float gapV = 4;
    engine::Handle<engine::Text> pageInfo;
    engine::Handle<GridPageView_Page> pages;
    int page = 0;

    float top = 0, left = 0, gapH2 = 0, gapV2 = 0, startX = 0, startY = 0;
    // The counts start at 1, so dividing by them is defined before the first layout.
    int countH = 1, countV = 1, countInPage = 1, pageCount = 1;

    void Fields(engine::FieldVisitor& v) override;
    void GoToItem(int idx, bool tween) override;
    using FastListUI::GoToItem;
    void GoToPage(int page, bool tween);
    void NextPage() { GoToPage(page + 1, true); }
    // No bound is checked here: on page 0 this asks GoToPage for page -1.
    void PrePage() { GoToPage(page - 1, true); }
    // With 6 items to a page, index 8 gives 2.
    int GetIdxInPage(int idx) const { return countInPage > 0 ? idx % countInPage : 0; }
    engine::Vector2 GetItemPos(int idx) const override;

protected:
    void InitContent() override;
    void OnPropChanged() override;
    void InitItem(ListViewItem* item) override;
    void SetCellSize() override;
    bool SetContenSize() override;
    void GetIdxInView(int& first, int& last) override;
    void DoAligning() override;
    void PerFramePass() override;

private:
    // They start at -1, which differs from the defaults of the four public settings.
    float _cellWidth = -1, _cellHeight = -1, _gapH = -1, _gapV = -1;
    bool copied_ = false;
};

} // namespace game
