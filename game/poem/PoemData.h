#pragma once
// The run's score and level index and the level in play. The score is held masked, as every
// figure the server is told is.

#include "engine/Task.h"
#include "game/core/XorValues.h"
#include "game/data/config/LazyConf.h"
#include "game/poem/PoemLevelData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

namespace poem {
// Assets/Res/Configs/poem.json: the three lists are packaged with the game; a level comes from
// the server's bank, not from them.
struct ConfPoem {
    std::vector<std::string> easy, normal, hard;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("easy", s.easy);
        v("normal", s.normal);
        v("hard", s.hard);
    }
};
} // namespace poem

class PoemData {
public:
    static PoemData& Instance();

    LazyConf<poem::ConfPoem> poemBank{"Assets/Res/Configs/poem.json"};
    std::shared_ptr<PoemLevelData> levelData;
    bool inited = false;

    int score() const { return score_; }
    // Raises OnPoemScoreChange with the previous score.
    void SetScore(int value);
    int level() const { return level_; }
    // Raises OnPoemLevelChange, also when unchanged.
    void SetLevel(int value);

    // Score and level 0; loads the packaged table once.
    engine::Task<void> Init();
    void StartNextLevel(const PoemLevelConf& conf);
    void EndCurLevel();
    void ClearCurData();
    // The points of the level just passed, with `leftTimeMs` of its time left.
    void AddScore(double leftTimeMs);
    static int Points(int levelIndex, double leftTimeMs);

private:
    XorInt score_ = 0;
    int level_ = 0;
};

} // namespace game
