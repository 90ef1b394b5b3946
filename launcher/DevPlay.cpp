#include "launcher/DevPlay.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TilesManager.h"
#include "game/core/EventBus.h"
#include "game/core/GameGlobal.h"
#include "game/ui/UIRoot.h"

#include <cstdio>

namespace launcher {

bool DevPlayLevel(int level, int fill) {
    auto* root = game::UIRoot::instance();
    auto* board = root && root->gameUI ? root->gameUI->gameObject()->GetComponentInChildren<game::TilesManager>() : nullptr;
    if (!board) {
        std::fprintf(stderr, "idiom-crossword: --level needs a board window (--window InGamePrefabs/InGame)\n");
        return false;
    }
    auto& runtime = engine::Runtime::Current();
    auto init = game::ConfigMgr::Instance().Init();
    runtime.RunUntil([&] { return init.IsCompleted(); }, 600);
    auto record = game::ConfigMgr::Instance().GetQuestionConfByLvl(level);
    if (!record) {
        std::fprintf(stderr, "idiom-crossword: there is no level %d\n", level);
        return false;
    }
    // The player is at that level, so its rules (the combo from its level on) and its title apply,
    // and the first-play guides that level allows are armed as the start-up arms them.
    game::PlayerData::Instance().level = level;
    game::GameGlobal::Instance().GuideMonitor().Init();
    // Through the window's controller when it has one, so a finished level goes on as in the game;
    // the puzzle window is shown again, which starts the level and tells the guides.
    auto* controller = board->gameObject()->GetComponentInParent<game::GameController>();
    auto* window = board->gameObject()->GetComponentInParent<game::InGame>();
    if (window && window == game::InGame::Instance() && controller &&
        controller->state != game::GameController::GameState::Running) {
        auto shown = game::InGame::Show();
        runtime.RunUntil([&] { return shown.IsCompleted(); }, 600);
    } else if (controller && controller->state != game::GameController::GameState::Running) {
        controller->StartLevel();
    } else {
        board->LoadLevel(record, "");
        board->eventBus->Fire(game::BoardEvent::StartLevel, level);
    }
    // Each step answers the selected cell with its own character from the pool.
    for (int i = 0; i < fill; ++i) {
        auto* cell = board->SelectedTile();
        if (!cell) break;
        for (auto& tile : board->answers)
            if (tile && tile->Isvalid() && tile->data->Word() == cell->data->Word()) {
                board->eventBus->Fire(game::BoardEvent::Answer, tile->gameObject());
                break;
            }
        runtime.RunFrames(1);
    }
    return true;
}

} // namespace launcher
