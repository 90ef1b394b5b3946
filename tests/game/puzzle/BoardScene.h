#pragma once
// The board window as the game opens it, with helpers that tap cells and pool tiles as a player
// would and a recorder of the board's events.

#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TilesManager.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/support/BoardDriver.h"

#include "engine/GameObject.h"
#include "game/core/EventBus.h"
#include "game/core/JsonRecord.h"
#include "game/data/config/ConfFirst.h"
#include "game/ui/window/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace boardtest {

// A level record from its JSON text.
inline std::shared_ptr<const game::ConfFirst> Level(const std::string& json) {
    auto j = game::ParseJson(json);
    auto level = std::make_shared<game::ConfFirst>();
    std::string error;
    EXPECT_TRUE(j && game::JsonValue<game::ConfFirst>::Read(*j, *level, error)) << error;
    return level;
}

// Level 1 of the game: 万马奔腾 across row 3, 马到成功 down column 1; 腾 and 功 hidden.
inline std::shared_ptr<const game::ConfFirst> FirstLevel() {
    return Level(R"({"word":["万","马","奔","腾","到","成","功"],"barrier":[],"idiom":["万马奔腾","马到成功"],
        "posx":[0,1,2,3,1,1,1],"posy":[3,3,3,3,2,1,0],"answer":[3,6],"id":1})");
}

class BoardScene : public uitest::UiTestScene {
protected:
    explicit BoardScene(double frameStep = 1.0 / 60) : UiTestScene(frameStep) {
        window = game::UIManager::ShowUISync("InGamePrefabs/InGame");
        board = window ? window->GetComponentInChildren<game::TilesManager>() : nullptr;
        if (!board) return;
        namespace ev = game::BoardEvent;
        for (const char* name : {ev::Action.name, ev::SelectNewTile.name, ev::TipUpdate.name, ev::Recall.name,
                                 ev::Restart.name, ev::TileRight.name, ev::GroupRight.name, ev::GroupWrong.name,
                                 ev::Ending.name, ev::Finish.name, ev::TileHint.name})
            recorders_.push_back(board->eventBus->SubscribeByName(
                name, nullptr, [this, name](const std::any&) { events.push_back(name); }));
    }

    void Load(std::shared_ptr<const game::ConfFirst> level) {
        board->LoadLevel(std::move(level), "");
        rt().RunFrames(45); // the pool rises in
        events.clear();
    }

    game::TileActor* Cell(int x, int y) const { return board->tiles[x][y].Get(); }
    game::TileState StateAt(int x, int y) const { return Cell(x, y)->data->state; }
    std::string ShownAt(int x, int y) const { return Cell(x, y)->label->text(); }
    game::AnswerTile* Pool(const std::string& word) const { return testsupport::PoolTile(board, word); }
    bool TapCell(int x, int y) { return testsupport::Tap(Cell(x, y)->gameObject()); }
    bool TapPool(const std::string& word) { return testsupport::TapPool(board, word); }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events)
            n += e == name;
        return n;
    }
    bool Selected(int x, int y) const { return board->SelectedTile() == Cell(x, y); }

    engine::GameObject* window = nullptr;
    game::TilesManager* board = nullptr;
    std::vector<std::string> events;

private:
    std::vector<engine::Subscription> recorders_;
};

} // namespace boardtest
