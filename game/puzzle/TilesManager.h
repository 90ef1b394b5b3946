#pragma once
// The owner of one 9 by 9 board and its answer pool: builds a board from a level record, keeps the
// selected cell, answers taps on cells and pool tiles, places hints, recalls the player's
// characters and restarts the board.

#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/GameLogic.h"
#include "game/puzzle/TileGroupManager.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/assets/PrefabAsset.h"
#include "game/data/config/ConfFirst.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class EventBus;
class LayoutManager;
class TileActor;

class TilesManager : public engine::Component {
public:
    int width = kBoardSize, height = kBoardSize;
    engine::PrefabPtr tileTemplate;
    engine::PrefabPtr answerTemplate;
    engine::PrefabPtr hintTemplate;
    engine::PrefabPtr blockTipTemplate;
    engine::Handle<LayoutManager> layoutManager;
    engine::Handle<EventBus> eventBus;
    DataGrid tileDatas;
    TileGrid tiles;
    TileGroupManager groupManager;
    std::unique_ptr<GameLogic> game;
    std::vector<engine::Handle<engine::GameObject>> toCleanList;
    std::vector<engine::Handle<game::AnswerTile>> answers;
    bool isPerforming = false;
    // A restore writes the snapshot's score and best combo into the player record; the daily
    // challenge board turns this off, as those belong to the normal level.
    bool restoresScore = true;
    engine::Handle<engine::GameObject> tip;

    TileActor* SelectedTile() const { return selectedTile_.Get(); }
    void SetSelectedTile(TileActor* cell);
    const std::shared_ptr<const ConfFirst>& config() const { return config_; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    void LoadLevel(std::shared_ptr<const ConfFirst> config, const std::string& saveStr);
    // A daily challenge board: every cell blank, judged whole.
    void LoadChallenge(std::shared_ptr<const ConfFirst> config, const std::string& saveStr);
    // Any rule set over this board's record, groups and arrays (the daily challenge brings its own).
    void LoadGame(std::shared_ptr<const ConfFirst> config, std::unique_ptr<GameLogic> logic,
                  const std::string& saveStr);
    void Setup(const std::string& saveStr);
    void SelectTile(TileActor* cell);
    void AnswerTile(game::AnswerTile* tile);
    void CleanTile(TileActor* cell);
    bool CanMakeHint() const { return !isPerforming && SelectedTile(); }
    void MakeHint(engine::Vector3 startPos, bool cost);
    void Restart();
    void Recall();
    void CleanAll();
    void LoadFail();
    // The board on screen as snapshot text, and a board rebuilt from one.
    std::string GetSaveString() const;
    void LoadFromString(const std::string& content);
    void Init();

private:
    void SetupTiles();
    void AlignTiles();
    void AlignAnswers();
    void CleanAllWithoutHint();
    void ConfirmRestart();

    void OnTileSelect(engine::GameObject* cell);
    void OnTileSelectAndClean(engine::GameObject* cell);
    void OnTipBlock(engine::GameObject* cell);
    void OnCleanTip();
    void OnAnswer(engine::GameObject* tile);
    void OnHint();

    engine::Handle<TileActor> selectedTile_;
    std::shared_ptr<const ConfFirst> config_;
    std::vector<engine::Subscription> subscriptions_;
    bool tilesBuilt_ = false;
};

} // namespace game
