#pragma once
// The names of the events on a board window's bus.

namespace game::BoardEvent {

inline constexpr const char* TileSelect = "game_tile_select";
inline constexpr const char* TileSelectAndClean = "game_tile_select_and_clean";
inline constexpr const char* TipBlockTile = "tip_block_tile";
inline constexpr const char* Action = "game_action";
inline constexpr const char* Answer = "game_answer";
inline constexpr const char* TileHint = "game_tile_hint";
inline constexpr const char* SelectNewTile = "game_select_new_tile";
inline constexpr const char* TipUpdate = "tip_update";
inline constexpr const char* Recall = "game_recall";
inline constexpr const char* Restart = "game_restart";
inline constexpr const char* TileRight = "tile_right";
inline constexpr const char* GroupRight = "group_right";
inline constexpr const char* GroupWrong = "group_wrong";
inline constexpr const char* Ending = "game_ending";
inline constexpr const char* Finish = "game_finish";

} // namespace game::BoardEvent
