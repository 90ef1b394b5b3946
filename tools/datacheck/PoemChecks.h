#pragma once
// The checks of our poem bank (data/poems): each poem a quatrain or regulated verse of CJK lines of one
// length, with title, author and dynasty, none twice, and each one the poem game can build a level of at its
// difficulty whatever line it asks.

#include "tools/datacheck/Report.h"

namespace tools {

class PoemBank;

// Problems are reported under "poems", keyed by the poem's file:line and title.
void CheckPoemBank(const PoemBank& bank, Report& report);

} // namespace tools
