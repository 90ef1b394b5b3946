// The board: one judging pass over a full board, and a headless frame of a board mid-play.

#include "bench/BenchSupport.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetRuntime.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/AudioSystem.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiComponents.h"
#include "game/core/JsonRecord.h"
#include "game/data/config/ConfFirst.h"
#include "game/data/config/LazyDictionary.h"
#include "game/core/EventBus.h"
#include "game/puzzle/ComboBar.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TilesManager.h"
#include "game/ui/UiWindowComponents.h"

#include <benchmark/benchmark.h>


namespace {

engine::RuntimeOptions Options() {
    return bench::Options("ic-bench-board");
}

std::shared_ptr<const game::ConfFirst> LastLevel() {
    game::LazyDictionary<int, game::ConfFirst> levels;
    levels.DecodeFromJson(bench::ReadLevels());
    return levels.TryGetValue(400);
}

game::TilesManager* OpenBoard() {
    engine::RegisterUiComponents();
    engine::RegisterTextComponents();
    engine::RegisterAssetDecoders();
    engine::AudioSystem::Get().UseSilent();
    engine::RegisterAudioDecoders();
    game::RegisterUiWindowComponents();
    game::RegisterPuzzleComponents();
    engine::UseFolderAssets(IC_PROJECT_ROOT);
    auto* root = engine::GameObject::Create("UIRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    auto prefab = engine::LoadAsset<engine::PrefabAsset>("Assets/Res/UI/InGamePrefabs/InGame.prefab");
    if (!prefab) return nullptr;
    auto* board = engine::Instantiate(*prefab, root)->GetComponentInChildren<game::TilesManager>();
    board->LoadLevel(LastLevel(), "");
    return board;
}

// Answers the selected cell rightly `count` times, as the pool taps would.
void Play(game::TilesManager& board, int count) {
    for (int i = 0; i < count && board.SelectedTile(); ++i) {
        auto* cell = board.SelectedTile();
        for (auto& tile : board.answers)
            if (tile->Isvalid() && tile->data->Word() == cell->data->Word()) {
                board.AnswerTile(tile.Get());
                break;
            }
        board.game->UpdateTiles();
        board.SetSelectedTile(board.groupManager.NextTile(cell));
    }
}

void BM_JudgingPassFullBoard(benchmark::State& state) {
    engine::Runtime rt(Options());
    auto* board = OpenBoard();
    Play(*board, 81);
    rt.RunFrames(120);
    for (auto _ : state) board->game->UpdateTiles();
    state.counters["idioms"] = static_cast<double>(board->groupManager.tileGroups.size());
}
BENCHMARK(BM_JudgingPassFullBoard)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameHeadless(benchmark::State& state) {
    engine::Runtime rt(Options());
    auto* board = OpenBoard();
    Play(*board, 8);
    rt.RunFrames(120); // animations over, glyphs rasterised
    for (auto _ : state) rt.RunFrame();
    state.counters["vertices"] = static_cast<double>(engine::UISystem::Get().lastVertexCount());
}
BENCHMARK(BM_BoardFrameHeadless)->Unit(benchmark::kMicrosecond);

// Mid-play with the combo display animating: a new combo every half second, cycling through
// the counter and the three banners, and the combo time bar moving.
void BM_InGameFrameComboAnimating(benchmark::State& state) {
    engine::Runtime rt(Options());
    auto* board = OpenBoard();
    Play(*board, 8);
    rt.RunFrames(120);
    auto* bar = board->gameObject()->GetComponentInParent<game::EventBus>()->gameObject()->GetComponentInChildren<game::ComboBar>(true);
    int frame = 0, combo = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            bar->PreComboAni();
            bar->SetComboCount(combo++ % 12 + 1);
            bar->PlayComboAni();
        }
        bar->OnTimerUpdate(static_cast<float>(frame % 300) / 60.f);
        rt.RunFrame();
    }
    state.counters["vertices"] = static_cast<double>(engine::UISystem::Get().lastVertexCount());
}
BENCHMARK(BM_InGameFrameComboAnimating)->Unit(benchmark::kMicrosecond);

} // namespace
