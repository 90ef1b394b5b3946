#include "launcher/DevPlay.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/home/Home.h"
#include "game/home/NamePanel.h"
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

// The home screen of a player on `level` who has taken every gain up to it.
bool DevHomeAt(int level) {
    auto& runtime = engine::Runtime::Current();
    auto& config = game::ConfigMgr::Instance();
    auto init = config.Init();
    runtime.RunUntil([&] { return init.IsCompleted(); }, 600);
    const game::ConfLvl* row = config.GetRelatedLvlConfByLevel(level);
    if (!init.IsCompleted() || !init.Result() || !row) {
        std::fprintf(stderr, "idiom-crossword: no upgrade row for level %d\n", level);
        return false;
    }
    auto& player = game::PlayerData::Instance();
    player.Init();
    player.level = level;
    player.roleLvl = row->hero;
    player.houseLvl = row->house;
    player.marryCnt = row->Wife_number;
    // Every draw taken brought a retainer, so the retinue strip has someone to show.
    player.wives.clear();
    for (int i = 0; i < player.marryCnt; ++i) {
        const int wife = config.GetNextWifeId(player.wives);
        if (wife <= 0) break;
        player.AddWife(wife);
    }
    // Shown again where it stands, so a ladder opened over it stays on top; the ladder, made
    // before the tables were loaded, is filled now.
    game::Home::instance()->ShowWithoutAlpha(std::nullopt);
    if (auto* root = game::UIRoot::instance(); root && root->gameUI)
        for (auto* ladder : root->gameUI->gameObject()->GetComponentsInChildren<game::NamePanel>()) ladder->Populate();
    // The energy bar and the ID label read the record anew, as after a sync.
    game::GameGlobal::Instance().EventManager().OnResyncFromServer.Invoke();
    return true;
}

} // namespace

bool DevPlayLevel(int level, int fill) {
    auto* root = game::UIRoot::instance();
    auto* board = root && root->gameUI ? root->gameUI->gameObject()->GetComponentInChildren<game::TilesManager>() : nullptr;
    if (!board && game::Home::instance()) return DevHomeAt(level);
    if (!board) {
        std::fprintf(stderr, "idiom-crossword: --level needs a board window (--window InGamePrefabs/InGame) or the home screen (--window Home/Home)\n");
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
