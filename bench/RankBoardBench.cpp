// The challenge leaderboard's window with a long list in the cache, scrolled frame by frame: the
// frame's cost must not grow with the list, since only the rows in view exist.

#include "bench/BenchSupport.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "game/app/assets/AssetsManager.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/modes/rank/ChallengeRankPanel.h"
#include "game/modes/rank/RankBoard.h"
#include "game/ui/lists/FastListUI.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIRoot.h"
#include "tests/support/BootStages.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

game::RankList LongList(int rows) {
    game::RankList list;
    list.reserve(rows);
    for (int i = 1; i <= rows; ++i) {
        game::RankItemInfo info;
        info.uid = 100000 + i;
        info.name = "书生" + std::to_string(i);
        info.rank = i;
        info.flower = 20000 - i;
        info.duration = 30 + i % 2000; // every time text, seconds to past half an hour
        list.push_back(std::move(info));
    }
    return list;
}

void BM_ChallengeRankScrolledFrameByFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    engine::RuntimeOptions o = bench::Options("ic-bench-rank");
    o.virtualTime = true;
    engine::Runtime rt(o);
    game::AssetsManager::UseDevelopmentFolderAssets(IC_PROJECT_ROOT);
    if (!testsupport::BootStages(kGameBootComponents | kGameBootUiRoot)) {
        state.SkipWithError("the boot stopped");
        return;
    }
    auto config = game::ConfigMgr::Instance().Init();
    rt.RunUntil([&] { return config.IsCompleted(); }, 600);
    game::PlayerData::Instance().Init();
    game::PlayerData::Instance().uid = 100005;
    game::InitMark::Instance().hasNetwork = true;
    // The list as a reply leaves it, young enough that the window asks nothing.
    auto& cache = game::RankBoard::Instance().CacheOf(game::ChallengeRankPanel::DailyTab);
    cache.items = LongList(rows);
    cache.nextGetTime = 1e9;
    auto open = game::UIManager::Show<game::ChallengeRankPanel>();
    rt.RunUntil([&] { return open.IsCompleted(); }, 600);
    auto* panel = game::UIRoot::instance()->gameUI->gameObject()->GetComponentInChildren<game::ChallengeRankPanel>();
    if (!panel || panel->list->DataCount() != rows) {
        state.SkipWithError("the board did not show the list");
        return;
    }
    game::FastListUI* list = panel->list.Get();
    // Past the start-up preload, which binds one more element a frame until each was bound once.
    rt.RunUntil([&] { return !list->preloading(); }, rows + 10);
    rt.RunFrames(10); // glyphs rasterised
    const float span = list->content->sizeDelta.y - 520;
    float y = 0, step = 37; // a brisk finger: a third of a row a frame
    for (auto _ : state) {
        y += step;
        if (y > span || y < 0) {
            step = -step;
            y += 2 * step;
        }
        list->content->anchoredPosition = {0, y};
        rt.RunFrame();
    }
    state.counters["live"] = static_cast<double>(list->items().size());
}
BENCHMARK(BM_ChallengeRankScrolledFrameByFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
