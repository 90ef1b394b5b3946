#pragma once
// The rules of a daily challenge board: every cell blank, one pool tile per cell in the record's
// order, and the whole board judged at once when the last cell is filled, right or not right,
// never which idiom.

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/GameLogic.h"

#include "game/data/config/ConfFirst.h"

#include <memory>

namespace game {

class TileGroupManager;

class ChallengeGame : public GameLogic {
public:
    static constexpr int NOT_ENDING = 1;
    static constexpr int WRONG_END = 16;
    static constexpr float kRightWaveStep = 0.08f; // seconds between rows of the right wave

    ChallengeGame(std::shared_ptr<const ConfFirst> config, TileGroupManager& groupManager, DataGrid& tileDatas,
                  TileGrid& tiles)
        : config(std::move(config)), groupManager(groupManager), tileDatas(tileDatas), tiles(tiles) {}

    void SetupTileDatas() override;
    std::vector<engine::Handle<AnswerTile>> SetupAnswers(const engine::PrefabPtr& answerTemplate) override;
    void Step(float delta) override;
    void UpdateTiles() override;
    void Clean() override {}

    // The flags of the judging walk over the board as it stands.
    int Judge() const;

    std::shared_ptr<const ConfFirst> config;
    TileGroupManager& groupManager;
    DataGrid& tileDatas;
    TileGrid& tiles;
};

} // namespace game
