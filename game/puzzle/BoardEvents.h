#pragma once
// The events on a board window's bus, each with the payload its handlers get.

#include "game/core/BusEvent.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game::BoardEvent {

// The tapped cell's scene object.
inline constexpr BusEvent<engine::GameObject*> TileSelect{"game_tile_select"};
inline constexpr BusEvent<engine::GameObject*> TileSelectAndClean{"game_tile_select_and_clean"};
inline constexpr BusEvent<engine::GameObject*> TipBlockTile{"tip_block_tile"};
inline constexpr BusEvent<> Action{"game_action"};
// The tapped pool tile's scene object.
inline constexpr BusEvent<engine::GameObject*> Answer{"game_answer"};
inline constexpr BusEvent<> TileHint{"game_tile_hint"};
inline constexpr BusEvent<> SelectNewTile{"game_select_new_tile"};
inline constexpr BusEvent<> TipUpdate{"tip_update"};
inline constexpr BusEvent<> Recall{"game_recall"};
inline constexpr BusEvent<> Restart{"game_restart"};
// Once for each cell of an idiom that turned right: the cell's scene object.
inline constexpr BusEvent<engine::GameObject*> TileRight{"tile_right"};
// Whether a hint completed the idiom.
inline constexpr BusEvent<bool> GroupRight{"group_right"};
inline constexpr BusEvent<> GroupWrong{"group_wrong"};
inline constexpr BusEvent<> Ending{"game_ending"};
inline constexpr BusEvent<> Finish{"game_finish"};
// The level number of a level that just started.
inline constexpr BusEvent<int> StartLevel{"start_level"};
inline constexpr BusEvent<> StartChallenge{"start_challenge"};
// A title the head bar shows instead of a level number.
inline constexpr BusEvent<std::string> HeadTitle{"head_title"};
inline constexpr BusEvent<> BackHome{"back_home"};

} // namespace game::BoardEvent
