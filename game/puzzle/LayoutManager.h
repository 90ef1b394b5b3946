#pragma once
// Where a board's cells and its answer pool are drawn: the cell size and origin from the span of
// the cells a level uses, and the pool's arrangement from its number of tiles.

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/TileLayoutEntry.h"
#include "game/puzzle/TileLayoutInfo.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace game {

class LayoutManager : public engine::Component {
public:
    float defalutX = -306, defalutY = -621, defalutSize = 68;
    engine::Handle<engine::RectTransform> up;
    engine::Handle<engine::RectTransform> down;
    std::vector<TileLayoutInfo> answerLayouts;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    TileLayoutInfo GetTileLayout(const DataGrid& cells, int width, int height) const;
    // The first entry serving `count` tiles; the window's list ends with a catch-all.
    TileLayoutInfo GetAnswerLayout(int count) const;
    TileLayoutInfo DefaultLayout() const { return {-1, kBoardSize, defalutX, defalutY, defalutSize}; }

    // Column x has no cell (the names test the other axis than they say).
    static bool isNoneRow(const DataGrid& cells, int height, int x);
    // Row y has no cell.
    static bool isNoneColumn(const DataGrid& cells, int width, int y);

private:
    std::vector<engine::Handle<TileLayoutEntry>> layoutEntries_;
};

} // namespace game
