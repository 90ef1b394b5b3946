#pragma once
// Where a board's cells or a pool's tiles go: the cell size, the origin and the tiles per line.

namespace game {

struct TileLayoutInfo {
    int index = -1;       // board: -1; pool: the largest pool the entry serves (1 or less: any)
    int lineCapacity = 9; // cells or tiles per line
    float x = 0, y = 0;   // board: lower left of cell (0, 0); pool: upper left of the first tile
    float size = 0;

    TileLayoutInfo() = default;
    TileLayoutInfo(int index, int lineCapacity, float x, float y, float size)
        : index(index), lineCapacity(lineCapacity), x(x), y(y), size(size) {}
    bool operator==(const TileLayoutInfo&) const = default;
};

} // namespace game
