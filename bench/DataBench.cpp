// Table loading: the lazy level table and the whole configuration start-up.

#include "bench/BenchSupport.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetRuntime.h"
#include "game/data/config/ConfigMgr.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using bench::ReadLevels;

// Keeping the record texts of first.json and then looking up its last level.
void BM_LazyLoadThenLevel400(benchmark::State& state) {
    const std::string text = ReadLevels();
    for (auto _ : state) {
        game::LazyDictionary<int, game::ConfFirst> levels;
        levels.DecodeFromJson(text);
        auto level = levels.TryGetValue(400);
        benchmark::DoNotOptimize(level);
        if (!level || levels.datas.size() != 1) state.SkipWithError("level 400 missing or others parsed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LazyLoadThenLevel400)->Unit(benchmark::kMicrosecond);

// The lookup alone, right after the load (the first parse of that record).
void BM_Level400FirstLookup(benchmark::State& state) {
    const std::string text = ReadLevels();
    for (auto _ : state) {
        state.PauseTiming();
        game::LazyDictionary<int, game::ConfFirst> levels;
        levels.DecodeFromJson(text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(levels.TryGetValue(400));
    }
}
BENCHMARK(BM_Level400FirstLookup)->Unit(benchmark::kMicrosecond);

// ConfigMgr.Init of every table through the frame loop (the asset source keeps file texts
// after the first run, so this is parsing and frames).
void BM_ConfigMgrInit(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "ic-bench-data";
    engine::RuntimeOptions options;
    options.dataDir = dir / "data";
    options.cacheDir = dir / "cache";
    engine::Runtime rt(options);
    engine::UseFolderAssets(IC_PROJECT_ROOT);
    for (auto _ : state) {
        rt.ResetSingleton<game::ConfigMgr>();
        auto init = game::ConfigMgr::Instance().Init();
        rt.RunUntil([&] { return init.IsCompleted(); }, 1000);
        if (!init.IsCompleted() || !init.Result()) state.SkipWithError("Init failed");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ConfigMgrInit)->Unit(benchmark::kMillisecond);

} // namespace
