// A headless frame of the home screen with its background alive: clouds drifting, the boat
// rocking, the figure breathing, the retinue of a level-300 player standing in its strip.

#include "bench/BenchSupport.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/UISystem.h"
#include "game/app/assets/AssetsManager.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/LevelGains.h"
#include "game/data/player/PlayerData.h"
#include "game/home/Home.h"
#include "game/home/HomeBG.h"
#include "game/ui/window/UIRoot.h"
#include "tests/support/BootStages.h"

#include <benchmark/benchmark.h>

namespace {

void BM_HomeFrameBackgroundAnimating(benchmark::State& state) {
    engine::RuntimeOptions o = bench::Options("ic-bench-home");
    o.virtualTime = true;
    engine::Runtime rt(o);
    game::AssetsManager::UseDevelopmentFolderAssets(IC_PROJECT_ROOT);
    if (!testsupport::BootStages(kGameBootComponents | kGameBootUiRoot)) {
        state.SkipWithError("the boot stopped");
        return;
    }
    auto config = game::ConfigMgr::Instance().Init();
    rt.RunUntil([&] { return config.IsCompleted(); }, 600);
    auto& player = game::PlayerData::Instance();
    player.Init();
    // A player of level 300 with every gain: the retinue strip is full, as such a player sees it.
    if (!game::LevelGains::PutPlayerAt(player, 300)) {
        state.SkipWithError("no level 300 in the rank table");
        return;
    }
    auto shown = game::Home::Show(false);
    rt.RunUntil([&] { return shown.IsCompleted(); }, 600);
    rt.RunFor(40); // two or three clouds out, glyphs rasterised
    game::Home* home = game::Home::instance();
    if (!home || !home->CurrentBG) {
        state.SkipWithError("no home screen with a background");
        return;
    }
    for (auto _ : state) rt.RunFrame();
    state.counters["clouds"] = static_cast<double>(home->CurrentBG->m_arrFloatingCloud.size());
    state.counters["retainers"] = static_cast<double>(player.wives.size());
    state.counters["vertices"] = static_cast<double>(engine::UISystem::Get().lastVertexCount());
}
BENCHMARK(BM_HomeFrameBackgroundAnimating)->Unit(benchmark::kMicrosecond);

} // namespace
