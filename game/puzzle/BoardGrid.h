#pragma once
// The board's 9 by 9 arrays, indexed [column][row]; row 0 is the bottom row.

#include "game/puzzle/TileData.h"

#include "engine/Handle.h"

#include <array>
#include <memory>

namespace game {

class TileActor;

inline constexpr int kBoardSize = 9;

using TileGrid = std::array<std::array<engine::Handle<TileActor>, kBoardSize>, kBoardSize>;
using DataGrid = std::array<std::array<std::shared_ptr<TileData>, kBoardSize>, kBoardSize>;

} // namespace game
