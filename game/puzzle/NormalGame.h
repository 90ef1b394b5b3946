#pragma once
// The rules of a normal level: given and hidden cells from the record, locked barrier cells, and a
// shuffled pool with one tile per hidden cell.

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/GameLogic.h"

#include "game/data/config/ConfFirst.h"

#include <memory>

namespace game {

class TileGroupManager;

class NormalGame : public GameLogic {
public:
    NormalGame(std::shared_ptr<const ConfFirst> config, TileGroupManager& groupManager, DataGrid& tileDatas,
               TileGrid& tiles)
        : config(std::move(config)), groupManager(groupManager), tileDatas(tileDatas), tiles(tiles) {}

    void SetupTileDatas() override;
    std::vector<engine::Handle<AnswerTile>> SetupAnswers(const engine::PrefabPtr& answerTemplate) override;
    void Step(float delta) override;
    void UpdateTiles() override;
    void Clean() override {}

    std::shared_ptr<const ConfFirst> config;
    TileGroupManager& groupManager;
    DataGrid& tileDatas;
    TileGrid& tiles;
};

} // namespace game
