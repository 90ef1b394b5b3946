// Every packaged level can be won by tapping its pool tiles.

#include "tests/game/puzzle/BoardScene.h"

#include "game/data/config/ConfigMgr.h"

using namespace boardtest;

namespace {

class AllLevelsTest : public BoardScene {
protected:
    // Coarse frames keep four hundred boards quick; the rules do not depend on the step.
    AllLevelsTest() : BoardScene(1.0 / 20) {}
};

TEST_F(AllLevelsTest, EveryPackagedLevelPlaysToItsEnd) {
    auto init = game::ConfigMgr::Instance().Init();
    ASSERT_TRUE(Finish(init));
    ASSERT_TRUE(init.Result());
    int levels = 0;
    for (int lvl = 1;; ++lvl) {
        auto record = game::ConfigMgr::Instance().GetQuestionConfByLvl(lvl);
        if (!record) break;
        ++levels;
        Load(record);
        int taps = 0;
        while (auto* cell = board->SelectedTile()) {
            auto* tile = Pool(cell->data->Word());
            ASSERT_NE(tile, nullptr) << "level " << lvl << ": no tile for " << cell->data->Word();
            ASSERT_TRUE(testsupport::Tap(tile->gameObject())) << "level " << lvl << ": tile covered";
            ASSERT_LE(++taps, static_cast<int>(record->answer.size())) << "level " << lvl;
        }
        ASSERT_EQ(taps, static_cast<int>(record->answer.size())) << "level " << lvl << ": stuck";
        // The last tap may complete two idioms, each announcing the end.
        EXPECT_GE(Count("game_ending"), 1) << "level " << lvl;
        rt().RunFor(1.1);
        ASSERT_EQ(Count("game_finish"), 1) << "level " << lvl;
        for (size_t i = 0; i < record->word.size(); ++i)
            ASSERT_EQ(StateAt(record->posx[i], record->posy[i]), game::TileState::Right) << "level " << lvl;
    }
    EXPECT_GE(levels, 400);
}

} // namespace
