// One headless frame with many live objects, and a typed event raised to many handlers.

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/core/GameGlobal.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update() override { angle += 1.5f; }
};

engine::RuntimeOptions BenchOptions() {
    engine::RuntimeOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "ic-bench";
    o.cacheDir = o.dataDir / "cache";
    return o;
}

void BM_HeadlessFrame1000Objects(benchmark::State& state) {
    engine::Runtime rt(BenchOptions());
    auto* root = engine::GameObject::Create("root");
    for (int i = 0; i < 1000; ++i)
        engine::GameObject::Create("o", root)->AddComponent<Spinner>();
    rt.RunFrame();
    for (auto _ : state)
        rt.RunFrame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_HeadlessFrame1000Objects);

void BM_TypedEvent100Handlers(benchmark::State& state) {
    engine::Runtime rt(BenchOptions());
    auto& ev = game::GameGlobal::Instance().EventManager().OnEnergyChanged;
    int64_t sum = 0;
    for (int i = 0; i < 100; ++i)
        ev.AddListener([&sum](int v) { sum += v; });
    for (auto _ : state)
        ev.Invoke(1);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TypedEvent100Handlers);

} // namespace
