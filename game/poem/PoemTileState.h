#pragma once
// What a cell of the poem board shows (the puzzle has a TileState of its own).

namespace game::poem {

enum class TileState { Set = 0, TipSet = 1, Empty = 2, EmptySelected = 3, Fill = 4, Wrong = 5, WrongSelected = 6, Right = 7 };

} // namespace game::poem
