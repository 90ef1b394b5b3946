#pragma once
// The record check every level passes before it is played, packaged or made by a player: its idiom list,
// its shape (lengths, characters, squares, indices) and its board (the idioms the board finds against the
// listed ones, something hidden in each, and a way to win it). The data checker reports every fault; the
// game refuses a level at the first.

#include "tools/common/BoardRules.h"

#include <functional>
#include <optional>
#include <string>

namespace tools {

struct LevelRecord;

using FaultSink = std::function<void(const std::string& fault)>;

// "(x,y)", as the faults name a cell.
std::string Where(CellPos p);

// The list names at least one idiom, none twice.
void CheckLevelIdioms(const LevelRecord& level, const FaultSink& fail);
// What the board cannot be built without; false when it cannot, so the board check is skipped.
bool CheckLevelShape(const LevelRecord& level, const FaultSink& fail);
void CheckLevelBoard(const LevelRecord& level, const FaultSink& fail);

// All three; the first fault, or none for a sound level.
std::optional<std::string> FirstLevelFault(const LevelRecord& level);

} // namespace tools
