#include "launcher/DevPlay.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TilesManager.h"
#include "game/core/EventBus.h"
#include "game/ui/UIRoot.h"

#include <cstdio>

namespace launcher {

namespace {

game::TilesManager* OpenBoard() {
    auto* root = game::UIRoot::instance();
    return root && root->gameUI ? root->gameUI->gameObject()->GetComponentInChildren<game::TilesManager>() : nullptr;
}

// Answers the selected cell with its own character from the pool; false when none is selected.
bool AnswerSelectedCell(game::TilesManager* board) {
    auto* cell = board->SelectedTile();
    if (!cell) return false;
    for (auto& tile : board->answers)
        if (tile && tile->Isvalid() && tile->data->Word() == cell->data->Word()) {
            board->eventBus->Fire(game::BoardEvent::Answer, tile->gameObject());
            break;
        }
    return true;
}

engine::Task<void> FillWhenRunning(int fill) {
    for (;;) {
        auto* board = OpenBoard();
        auto* controller = board ? board->gameObject()->GetComponentInParent<game::GameController>() : nullptr;
        if (controller && controller->state == game::GameController::GameState::Running && board->SelectedTile())
            break;
        co_await engine::NextFrame();
    }
    for (int i = 0; i < fill; ++i) {
        auto* board = OpenBoard();
        if (!board || !AnswerSelectedCell(board)) break;
        co_await engine::NextFrame();
    }
}

} // namespace

void DevFillFirstBoard(int fill) {
    if (fill > 0) FillWhenRunning(fill).Forget();
}

bool DevPlayLevel(int level, int fill) {
    auto* board = OpenBoard();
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
    // The player is at that level, so its rules (the combo from its level on) and its title apply.
    game::PlayerData::Instance().level = level;
    // Through the window's controller when it has one, so a finished level goes on as in the game.
    auto* controller = board->gameObject()->GetComponentInParent<game::GameController>();
    if (controller && controller->state != game::GameController::GameState::Running) {
        controller->StartLevel();
    } else {
        board->LoadLevel(record, "");
        board->eventBus->Fire(game::BoardEvent::StartLevel, level);
    }
    // Each step answers the selected cell with its own character from the pool.
    for (int i = 0; i < fill && AnswerSelectedCell(board); ++i)
        runtime.RunFrames(1);
    return true;
}

} // namespace launcher
