// The level model's rules: where an answer goes, where the cursor moves, when the question line is
// finished and when correct, what each cell shows, and the points of a passed level.

#include "game/poem/PoemData.h"
#include "game/poem/PoemLevelData.h"

#include "game/core/GameGlobal.h"
#include "tests/support/RuntimeFixture.h"

#include <vector>

namespace {

using game::PoemAnswerData;
using game::PoemLevelData;
using State = game::poem::TileState;

class PoemModelTest : public testsupport::RuntimeTest {
protected:
    // 孟浩然《春晓》, its second line asked with 处, 闻 and 鸟... given at 0, 2 and 4: blanks 1 and 3.
    PoemModelTest() {
        auto& events = game::GameGlobal::Instance().EventManager();
        changes_ = events.OnPoemSentenceStateChange.Subscribe(nullptr, [this](game::PoemSentenceData*) { ++lineChanges; });
        game::PoemLevelConf conf{{"春眠不觉晓", "处处闻啼鸟", "夜来风雨声", "花落知多少"}, 1, {0, 2, 4}, {"落", "处", "啼", "夜"}};
        data().StartNextLevel(conf);
    }
    game::PoemData& data() { return game::PoemData::Instance(); }
    PoemLevelData& level() { return *data().levelData; }
    PoemAnswerData& tile(const char* c) {
        for (auto& a : level().listAnswers)
            if (a->tile == c && !a->tileData()) return *a;
        return *level().listAnswers.front();
    }
    State at(int y) { return level().StateOf(*level().CellAt({1, y})); }
    const game::PoemSentenceData& line() { return *level().question(); }

    int lineChanges = 0;

private:
    engine::Subscription changes_;
};

TEST_F(PoemModelTest, ALevelStartsWithItsCursorOnTheFirstBlank) {
    EXPECT_EQ(level().curSelected(), (engine::Vector2Int{1, 1}));
    EXPECT_EQ((std::vector<State>{at(0), at(1), at(2), at(3), at(4)}),
              (std::vector<State>{State::Set, State::EmptySelected, State::Set, State::Empty, State::Set}));
    // Lines other than the question show every character.
    EXPECT_EQ(level().StateOf(*level().CellAt({0, 2})), State::Set);
    EXPECT_EQ(PoemLevelData::InitSelectedIndex({0, 1, 3}), 2);
}

TEST_F(PoemModelTest, RightAnswersSolveTheLineAndAWrongOneShowsItRed) {
    level().SetAnswer(tile("处"));
    EXPECT_EQ(level().curSelected(), (engine::Vector2Int{1, 3})); // on to the next empty blank
    EXPECT_EQ(at(1), State::Fill);
    level().SetAnswer(tile("夜"));
    // Full but wrong: judged once, the cursor stays on the last filled blank.
    EXPECT_TRUE(line().isFinished());
    EXPECT_FALSE(line().isCorrect());
    EXPECT_EQ(lineChanges, 1);
    EXPECT_EQ(level().curSelected(), (engine::Vector2Int{1, 3}));
    EXPECT_EQ(at(1), State::Wrong);
    EXPECT_EQ(at(3), State::WrongSelected);
    // A tap on a tile replaces the answer under the cursor; the old one goes back to the pool.
    PoemAnswerData& wrong = *level().CellAt({1, 3})->answerData();
    level().SetAnswer(tile("啼"));
    EXPECT_EQ(wrong.tileData(), nullptr);
    EXPECT_TRUE(line().isCorrect());
    EXPECT_EQ(at(1), State::Right);
    EXPECT_EQ(at(0), State::Right);
}

TEST_F(PoemModelTest, TakingBackAnAnswerReopensTheLineOnce) {
    level().SetAnswer(tile("处"));
    level().SetAnswer(tile("落"));
    ASSERT_TRUE(line().isFinished());
    lineChanges = 0;
    auto cell = level().CellAt({1, 1});
    PoemAnswerData* back = cell->answerData();
    level().UnSetAnswer(*cell);
    level().SelectTile(*cell);
    EXPECT_FALSE(line().isFinished());
    EXPECT_EQ(lineChanges, 1);
    EXPECT_EQ(back->tileData(), nullptr);
    EXPECT_EQ(at(1), State::EmptySelected);
    EXPECT_EQ(at(3), State::Fill);
}

TEST_F(PoemModelTest, AnAnswerStandsOnOneCellAtMost) {
    PoemAnswerData& a = tile("处");
    level().SetAnswer(a);
    // The second tap of a tile still shrinking away: nothing moves.
    level().SetAnswer(a);
    EXPECT_EQ(a.tileData(), level().CellAt({1, 1}));
    EXPECT_EQ(level().CellAt({1, 3})->answerData(), nullptr);
    EXPECT_EQ(level().curSelected(), (engine::Vector2Int{1, 3}));
}

TEST_F(PoemModelTest, TheCursorWrapsToTheLineStart) {
    level().SelectTile(*level().CellAt({1, 3}));
    level().SetAnswer(tile("啼"));
    EXPECT_EQ(level().curSelected(), (engine::Vector2Int{1, 1}));
    // A full line keeps the cursor where it is.
    level().SetAnswer(tile("处"));
    EXPECT_EQ(level().curSelected(), (engine::Vector2Int{1, 1}));
}

TEST_F(PoemModelTest, EventsCarryThePreviousScoreAndCursor) {
    auto& events = game::GameGlobal::Instance().EventManager();
    std::vector<int> scores;
    std::vector<engine::Vector2Int> cursors;
    auto s = events.OnPoemScoreChange.Subscribe(nullptr, [&](int before) { scores.push_back(before); });
    auto c = events.OnPoemCurSelectedChange.Subscribe(nullptr, [&](engine::Vector2Int before) { cursors.push_back(before); });
    data().SetScore(0);
    data().AddScore(60000);
    level().SetAnswer(tile("处"));
    EXPECT_EQ(scores, (std::vector<int>{0, 0}));
    EXPECT_EQ(data().score(), 244);
    EXPECT_EQ(cursors, (std::vector<engine::Vector2Int>{{1, 1}}));
}

TEST(PoemPoints, ByLevelAndTimeLeft) {
    struct Case {
        int level;
        double leftMs;
        int points;
    };
    const Case cases[] = {{0, 60000, 244}, {0, 0, 4}, {1, 1234, 22}, {4, 0, 40}, {9, 59999, 7929}, {0, -3000, 0}};
    for (const auto& c : cases) EXPECT_EQ(game::PoemData::Points(c.level, c.leftMs), c.points) << c.level << " " << c.leftMs;
}

} // namespace
