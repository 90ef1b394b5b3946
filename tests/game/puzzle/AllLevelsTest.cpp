// Every packaged level can be won by tapping its pool tiles.

#include "tests/game/puzzle/BoardScene.h"

#include "engine/ui/RectUtility.h"
#include "game/data/config/ConfigMgr.h"

#include <algorithm>
#include <cmath>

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

// The board frame's gold inner line lies this far inside its edge; the cells stay within it.
constexpr float kFrameInnerInset = 16;

TEST_F(AllLevelsTest, EveryPackagedLevelSitsInTheMiddleOfTheFrameInsideItsInnerLine) {
    auto init = game::ConfigMgr::Instance().Init();
    ASSERT_TRUE(Finish(init));
    auto* frame = window->FindChild("Board/BoardBg");
    ASSERT_NE(frame, nullptr);
    for (int lvl = 1;; ++lvl) {
        auto record = game::ConfigMgr::Instance().GetQuestionConfByLvl(lvl);
        if (!record) break;
        Load(record);
        const engine::Rect f = engine::ScreenRectOf(frame->transform());
        const engine::Rect inner{f.x + kFrameInnerInset, f.y + kFrameInnerInset, f.width - 2 * kFrameInnerInset,
                                 f.height - 2 * kFrameInnerInset};
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f, cell = 0;
        for (size_t i = 0; i < record->word.size(); ++i) {
            const engine::Rect r = engine::ScreenRectOf(Cell(record->posx[i], record->posy[i])->transform());
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.width);
            top = std::min(top, r.y);
            bottom = std::max(bottom, r.y + r.height);
            cell = r.width;
        }
        ASSERT_TRUE(left >= inner.x && right <= inner.x + inner.width && top >= inner.y &&
                    bottom <= inner.y + inner.height)
            << "level " << lvl << ": cells " << left << ".." << right << " x " << top << ".." << bottom
            << " cross the frame's inner line";
        // An even span in an odd band (or the reverse) cannot be exact: one cell's difference at most.
        ASSERT_LE(std::abs((left - inner.x) - (inner.x + inner.width - right)), cell + 1) << "level " << lvl;
        ASSERT_LE(std::abs((top - inner.y) - (inner.y + inner.height - bottom)), cell + 1) << "level " << lvl;
    }
}

} // namespace

