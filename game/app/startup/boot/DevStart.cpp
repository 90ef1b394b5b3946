#include "game/app/startup/boot/DevStart.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/text/Utf8.h"
#include "game/app/native/NativeInterface.h"
#include "game/core/EventBus.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/LevelGains.h"
#include "game/data/player/PlayerData.h"
#include "game/home/Home.h"
#include "game/home/NamePanel.h"
#include "game/modes/judge/JudgeData.h"
#include "game/modes/judge/JudgeLayer.h"
#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TilesManager.h"
#include "game/puzzle/WordDetail.h"
#include "game/shop/ads/VideoManager.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIRoot.h"

#include <cstdio>
#include <exception>
#include <type_traits>

namespace game::dev {

namespace {

// The home screen, made before the tables were loaded, shown again for the player now set.
bool DevHomeAt() {
    // Shown again where it stands, so a ladder opened over it stays on top; the ladder is filled now.
    game::Home::instance()->ShowWithoutAlpha(std::nullopt);
    if (auto* root = game::UIRoot::instance(); root && root->gameUI)
        for (auto* ladder : root->gameUI->gameObject()->GetComponentsInChildren<game::NamePanel>())
            ladder->Populate();
    // The energy bar and the ID label read the record anew, as after a sync.
    game::GameGlobal::Instance().EventManager().OnResyncFromServer.Invoke();
    return true;
}

game::TilesManager* OpenBoard() {
    auto* root = game::UIRoot::instance();
    return root && root->gameUI ? root->gameUI->gameObject()->GetComponentInChildren<game::TilesManager>()
                                : nullptr;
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
    // The board's parts (the combo bar among them) listen from their first frame: an answer in the
    // frame the window opened would go unscored.
    for (;;) {
        co_await engine::NextFrame();
        auto* board = OpenBoard();
        auto* controller =
            board ? board->gameObject()->GetComponentInParent<game::GameController>() : nullptr;
        // A board window without its controller runs as soon as it has a level.
        const bool running = !controller || controller->state == game::GameController::GameState::Running;
        if (board && running && board->SelectedTile()) break;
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

bool DevLoadTables() {
    auto init = game::ConfigMgr::Instance().Init();
    engine::Runtime::Current().RunUntil([&] { return init.IsCompleted(); }, 600);
    if (!init.IsCompleted() || !init.Result()) {
        std::fprintf(stderr, "idiom-crossword: the level and word tables did not load (see the log)\n");
        return false;
    }
    return true;
}

bool DevSelectLevel(int level) {
    auto& config = game::ConfigMgr::Instance();
    const game::ConfLvl* row = config.GetRelatedLvlConfByLevel(level);
    if (!config.GetQuestionConfByLvl(level) || !row) {
        std::fprintf(stderr, "idiom-crossword: there is no level %d\n", level);
        return false;
    }
    // The player is at that level, so its rules (the combo from its level on) and its title apply,
    // the board window's controller starts it when the window shows, and the first-play guides that
    // level allows are armed as the start-up arms them. A new player's record (full energy), then
    // that player's progress.
    auto& player = game::PlayerData::Instance();
    player.Init();
    game::LevelGains::PutPlayerAt(player, level);
    game::GameGlobal::Instance().GuideMonitor().Init();
    return true;
}

bool DevPlayLevel(int level, int fill) {
    auto* board = OpenBoard();
    if (!board && game::Home::instance()) return DevHomeAt();
    // The judge window, for that player with the judge save of the data folder.
    if (auto* judge = game::JudgeLayer::instance(); !board && judge) {
        game::JudgeData::Ins().loadJudgeState();
        judge->UpdateInfo();
        return true;
    }
    if (!board) {
        std::fprintf(stderr, "idiom-crossword: --level needs a board window (--window InGamePrefabs/InGame), "
                             "the home screen (--window Home/Home) or the judge window (--window Judge/JudgeLayer)\n");
        return false;
    }
    auto* controller = board->gameObject()->GetComponentInParent<game::GameController>();
    const bool started = controller && controller->state == game::GameController::GameState::Running &&
                         controller->level == level;
    if (!started) {
        // The window did not start it itself: a board window without its controller.
        board->LoadLevel(game::ConfigMgr::Instance().GetQuestionConfByLvl(level), "");
        board->eventBus->Fire(game::BoardEvent::StartLevel, level);
    }
    DevFillFirstBoard(fill);
    return true;
}

bool IsDevIdiom(const std::string& word, std::string& error) {
    const std::u32string chars = engine::DecodeUtf8(word);
    if (chars.empty() || chars.size() > 16 ||
        chars.find(engine::kReplacementCharacter) != std::u32string::npos) {
        error = "--idiom wants an idiom: one to sixteen characters of UTF-8 text";
        return false;
    }
    return true;
}

bool OpenDevWindow(const std::string& path, const std::string& idiom) {
    try {
        if (!idiom.empty() && path == WordDetail::UIPATH) return UIManager::ShowSync<WordDetail>(idiom) != nullptr;
        return UIManager::ShowUISync(path) != nullptr;
    } catch (const std::exception& e) {
        // A missing or damaged window file: the caller names the window.
        engine::LogError("opening " + path + ": " + e.what());
        return false;
    }
}

void StartWithoutStartUp() {
    NativeInterface::Startkup();
    // The ads are readied as the development login does.
    VideoManager::Init();
    VideoManager::StartLoad("");
}

} // namespace game::dev
