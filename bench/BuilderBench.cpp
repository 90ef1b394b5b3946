// The level creator's candidate search over the whole idiom table, on figures of one to four idioms and on
// the empty grid. Goal: well under 5 ms a search.

#include "bench/BenchSupport.h"
#include "game/data/config/ConfRecords.h"
#include "game/data/config/LazyDictionary.h"
#include "game/modes/builder/TileCreateGroupManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

std::vector<std::string> TableIdioms() {
    game::LazyDictionary<std::string, game::ConfWordInfo> table;
    table.DecodeFromJson(bench::ReadProjectFile("Assets/Res/Configs/wordInfo.json"));
    return table.Keys();
}

// Proposing nine candidates with range(0) idioms placed by seeded picks.
void BM_ProposeCandidates(benchmark::State& state) {
    const auto idioms = TableIdioms();
    game::DataGrid grid;
    for (auto& column : grid)
        for (auto& cell : column)
            cell = std::make_shared<game::TileData>();
    game::TileCreateGroupManager builder(grid, 9, 9, idioms, 5);
    std::mt19937 picks(5);
    while (static_cast<int>(builder.groups.size()) < state.range(0)) {
        std::vector<game::IdiomJoint> c;
        builder.GenerateIdioms(9, c);
        if (c.empty()) {
            state.SkipWithError("the seeded build hit a dead end");
            return;
        }
        builder.JointIdiom(c[std::uniform_int_distribution<size_t>(0, c.size() - 1)(picks)]);
    }
    std::vector<game::IdiomJoint> out;
    out.reserve(9);
    for (auto _ : state) {
        out.clear();
        builder.GenerateIdioms(9, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["idioms"] = static_cast<double>(idioms.size());
    state.counters["pool"] = static_cast<double>(builder.tempList.size() + out.size());
}
BENCHMARK(BM_ProposeCandidates)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace
