#include "game/puzzle/LayoutManager.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"

#include <algorithm>

namespace game {

void LayoutManager::Fields(engine::FieldVisitor& v) {
    v.Field("defalutX", defalutX);
    v.Field("defalutY", defalutY);
    v.Field("defalutSize", defalutSize);
    v.Field("up", up);
    v.Field("down", down);
    // The pool layouts are nodes of the window; Awake reads them into the list.
    v.Field("answerLayouts", layoutEntries_);
}

void LayoutManager::Awake() {
    if (!answerLayouts.empty()) return;
    for (auto& e : layoutEntries_)
        if (e) answerLayouts.push_back(e->Info());
}

bool LayoutManager::isNoneRow(const DataGrid& cells, int height, int x) {
    for (int y = 0; y < height; ++y)
        if (cells[x][y]->state != TileState::None) return false;
    return true;
}

bool LayoutManager::isNoneColumn(const DataGrid& cells, int width, int y) {
    for (int x = 0; x < width; ++x)
        if (cells[x][y]->state != TileState::None) return false;
    return true;
}

namespace {

// The first and last used index along one axis.
template <class Empty>
std::pair<int, int> Span(int count, Empty empty) {
    int last = count - 1;
    int lo = last;
    for (int i = 0; i < count; ++i)
        if (!empty(i)) {
            lo = i;
            break;
        }
    int hi = lo < last ? lo + 1 : last;
    for (int i = last; i > lo; --i)
        if (!empty(i)) {
            hi = i;
            break;
        }
    return {lo, hi};
}

} // namespace

TileLayoutInfo LayoutManager::GetTileLayout(const DataGrid& cells, int width, int height) const {
    auto [minX, maxX] = Span(width, [&](int x) { return isNoneRow(cells, height, x); });
    auto [minY, maxY] = Span(height, [&](int y) { return isNoneColumn(cells, width, y); });
    int spanX = maxX - minX + 1, spanY = maxY - minY + 1;
    float sx = static_cast<float>(std::min(minX, 1)), sy = static_cast<float>(std::min(minY, 1));
    if (spanX <= 7 && spanY <= 7) return {-1, width, -304.5f - 87 * sx, -619.5f - 87 * sy, 87};
    if (spanX <= 8 && spanY <= 8) return {-1, width, -306 - 76.5f * sx, -621 - 76.5f * sy, 76.5f};
    return {-1, width, defalutX, defalutY, defalutSize};
}

TileLayoutInfo LayoutManager::GetAnswerLayout(int count) const {
    for (auto& l : answerLayouts)
        if (l.index < 2 || l.index >= count) return l;
    engine::LogError("no pool layout for " + std::to_string(count) + " tiles");
    return DefaultLayout();
}

} // namespace game
