#pragma once
// Playing a board as a player's finger would: the pool tile with a character tapped, and every
// waiting cell answered in turn.

#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TileData.h"
#include "game/puzzle/TilesManager.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// The first pool tile with this character still in the pool.
inline game::AnswerTile* PoolTile(game::TilesManager* board, const std::string& word) {
    for (auto& t : board->answers)
        if (t && t->Isvalid() && t->data->Word() == word) return t.Get();
    return nullptr;
}

// Taps that pool tile; false when there is none or something else lay on top of it.
inline bool TapPool(game::TilesManager* board, const std::string& word) {
    auto* tile = PoolTile(board, word);
    return tile && Tap(tile->gameObject());
}

// Taps the right character into every waiting cell, failing the test at a tap that misses.
inline void PlayToTheEnd(game::TilesManager* board) {
    for (int taps = 0; board->SelectedTile() && taps < 100; ++taps) {
        const std::string word = board->SelectedTile()->data->Word();
        ASSERT_TRUE(TapPool(board, word)) << word;
    }
}

} // namespace testsupport
