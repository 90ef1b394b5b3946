#include "game/puzzle/ChallengeGame.h"

#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TileGroupManager.h"

#include "engine/GameObject.h"

namespace game {

void ChallengeGame::SetupTileDatas() {
    const auto& c = *config;
    for (size_t j = 0; j < c.word.size(); ++j)
        tileDatas[c.posx[j]][c.posy[j]]->SetToAnswer(c.word[j]);
}

std::vector<engine::Handle<AnswerTile>> ChallengeGame::SetupAnswers(const engine::PrefabPtr& answerTemplate) {
    std::vector<engine::Handle<AnswerTile>> out;
    if (!answerTemplate) return out;
    const auto& c = *config;
    out.reserve(c.word.size());
    for (size_t j = 0; j < c.word.size(); ++j) {
        auto* go = engine::Instantiate(*answerTemplate);
        auto* tile = go->GetComponent<AnswerTile>();
        if (!tile) {
            engine::Destroy(go);
            continue;
        }
        tile->index = static_cast<int>(j);
        tile->data = tileDatas[c.posx[j]][c.posy[j]];
        out.emplace_back(tile);
    }
    return out;
}

void ChallengeGame::Step(float delta) {
    groupManager.Step(delta);
}

int ChallengeGame::Judge() const {
    int flags = 0;
    const auto& c = *config;
    for (size_t j = 0; j < c.word.size(); ++j) {
        const TileActor* cell = tiles[c.posx[j]][c.posy[j]].Get();
        if (!cell || !cell->IsFilled()) {
            flags |= NOT_ENDING;
            break;
        }
        if (!cell->IsOk()) flags |= WRONG_END;
    }
    return flags;
}

void ChallengeGame::UpdateTiles() {
    const auto& c = *config;
    auto eachCell = [&](auto&& fn) {
        for (size_t j = 0; j < c.word.size(); ++j)
            if (TileActor* cell = tiles[c.posx[j]][c.posy[j]].Get()) fn(*cell);
    };
    eachCell([](TileActor& cell) { cell.data->SetDirty(); });
    const int flags = Judge();
    if (flags & NOT_ENDING) {
        eachCell([](TileActor& cell) {
            cell.MarkNormal();
            cell.ApplyMark();
        });
    } else if (flags & WRONG_END) {
        eachCell([](TileActor& cell) {
            cell.MarkWrong();
            cell.ApplyMark();
            cell.WrongAct();
        });
    } else {
        eachCell([](TileActor& cell) {
            cell.MarkRight();
            cell.ApplyMark();
            cell.RightAct(static_cast<float>(kBoardSize - cell.indexY) * kRightWaveStep);
        });
        groupManager.UpdateGroups();
    }
}

} // namespace game
