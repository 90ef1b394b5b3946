#pragma once
// The question's row of four character tiles, the judged one blank. The row is built once from
// its first tile; each tile keeps its resting place, so the animations move it freely.

#include "game/data/config/ConfRecords.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace game {

class JudgeTile;

class JudgetAllTiles : public engine::Component {
public:
    static constexpr int TileCount = 4;

    engine::Handle<JudgeTile> Template;
    float spacing = 16;
    std::vector<engine::Handle<JudgeTile>> AllTiles;
    ConfJudge question;

    void Fields(engine::FieldVisitor& v) override;

    void UpdateInfo(const ConfJudge& q);
    void ShowResult(bool right);
    void DisappearAnim();
    // Puts the same question back without its appearance (a continue after a wrong answer).
    void ResetTo(const ConfJudge& q);

private:
    void Build();
};

} // namespace game
